// A document: its name in a rounded, outlined box taking the remaining width, and beside it the
// raised download button; only the button reacts.
import QtQuick
import Zenvaro.Shared

Item {
    id: row

    property string name

    signal download()

    readonly property real unit: SizeConfig.unit

    implicitHeight: Math.max(nameBox.implicitHeight, button.implicitHeight) + 2 * unit

    RoundedBox {
        id: nameBox
        objectName: row.objectName + "Name"
        x: row.unit
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, button.x - x - row.unit)
        implicitHeight: nameText.implicitHeight + 2 * row.unit
        height: Math.max(implicitHeight, button.height)
        radius: row.unit
        color: Theme.surface
        border.color: Theme.outline
        border.width: 1

        ZLabel {
            id: nameText
            x: row.unit
            width: parent.width - 2 * row.unit
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            wrapMode: Text.Wrap
            font: Theme.bodyLarge
        }
    }

    ZButton {
        id: button
        objectName: row.objectName + "Button"
        anchors { right: parent.right; rightMargin: row.unit; verticalCenter: parent.verticalCenter }
        Accessible.name: "Download " + row.name
        onClicked: row.download()
        contentItem: Image {
            objectName: row.objectName + "Icon"
            source: "qrc:/assets/icons/download.svg"
            sourceSize.width: 3 * row.unit
            sourceSize.height: 3 * row.unit
            fillMode: Image.PreserveAspectFit
        }
    }
}
