// The ring a control draws while the keyboard has put the focus on it: 2 px in Theme.primary, 3 px
// outside the control. KeyPress puts one on the items it makes keyboard controls.
import QtQuick
import Zenvaro.Shared

Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    z: 1000
    color: "transparent"
    border.color: Theme.primary
    border.width: 2
}
