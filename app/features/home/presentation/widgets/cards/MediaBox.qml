// The box of the media cards and rows: rounded, a thin outline-variant border, on-primary at 80 %.
import QtQuick
import Zenvaro.Shared

Rectangle {
    radius: 2 * SizeConfig.unit
    border.width: 1
    border.color: Theme.outlineVariant
    color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.8)
}
