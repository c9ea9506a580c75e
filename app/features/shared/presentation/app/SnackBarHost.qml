// The message area of the application: shows SnackBarUtil's current message floating above the
// bottom edge, one unit from every side, with a close icon.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Zenvaro.Shared

Item {
    id: root

    Rectangle {
        id: bar
        objectName: "snackBar"
        visible: SnackBarUtil.showing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: SizeConfig.unit
        height: Math.max(48, messageText.implicitHeight + 28)
        radius: 4
        color: SnackBarUtil.isError ? Theme.error : "#1BB75D"
        readonly property color ink: SnackBarUtil.isError ? Theme.onPrimary : Theme.primary

        Text {
            id: messageText
            objectName: "snackBarText"
            anchors.left: parent.left
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            text: SnackBarUtil.message
            font: Theme.bodyMedium
            color: bar.ink
            wrapMode: Text.Wrap
        }

        AbstractButton {
            id: closeButton
            objectName: "snackBarClose"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            contentItem: IconImage {
                source: "qrc:/assets/icons/cancel.svg"
                sourceSize.width: 24
                sourceSize.height: 24
                color: bar.ink
                fillMode: Image.Pad
            }
            onClicked: SnackBarUtil.dismiss()
        }

        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }
}
