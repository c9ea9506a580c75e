// A title in a plain card row beside the logo (corners of one unit).
import QtQuick
import Zenvaro.Shared

PlainCardRow {
    cornerRadius: SizeConfig.unit
}
