// A rounded label of a course card: the text in bodySmall on one line, on the given colour, one unit
// of space at the sides and half a unit above and below.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: tag

    property string text
    property color tagColor: "transparent"

    readonly property real unit: SizeConfig.unit

    color: tagColor
    radius: unit
    implicitWidth: label.implicitWidth + 2 * unit
    implicitHeight: label.implicitHeight + unit

    ZLabel {
        id: label
        objectName: tag.objectName !== "" ? tag.objectName + "Text" : ""
        anchors.fill: parent
        anchors.leftMargin: tag.unit
        anchors.rightMargin: tag.unit
        anchors.topMargin: tag.unit / 2
        anchors.bottomMargin: tag.unit / 2
        verticalAlignment: Text.AlignVCenter
        text: tag.text
        font: Theme.bodySmall
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
