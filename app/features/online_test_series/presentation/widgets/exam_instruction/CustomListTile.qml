// One line of the instructions' legend: a filled circle in the line's colour, then the text, aligned
// to the top of the row.
import QtQuick
import Zenvaro.Shared

Item {
    id: tile

    property string text
    property color color

    readonly property real unit: SizeConfig.unit

    implicitHeight: Math.max(dot.height, label.implicitHeight)

    Rectangle {
        id: dot
        width: 3 * tile.unit
        height: width
        radius: width / 2
        color: tile.color
    }
    ZLabel {
        id: label
        anchors { left: dot.right; leftMargin: tile.unit; right: parent.right; top: parent.top }
        wrapMode: Text.Wrap
        text: tile.text
    }
}
