// A record's picture and title in a plain card row: the picture stretched to fill a box with corners
// of two units. The series, course and study-module details show it with a tap that does nothing.
import QtQuick
import Zenvaro.Shared

PlainCardRow {
    showsPicture: true
    cornerRadius: 2 * SizeConfig.unit
}
