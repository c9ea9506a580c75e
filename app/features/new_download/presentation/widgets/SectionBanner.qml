// A full-width banner with its text in bold: the heading of a section of the alert screens.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: banner

    property string text

    readonly property real unit: SizeConfig.unit

    implicitHeight: label.implicitHeight + 2 * unit
    color: Theme.primaryContainer

    ZLabel {
        id: label
        objectName: banner.objectName !== "" ? banner.objectName + "Text" : ""
        x: 2 * banner.unit
        width: parent.width - 4 * banner.unit
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        color: Theme.onPrimaryContainer
        font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize, weight: Font.Bold })
    }
}
