// The message area of the application: shows SnackBarUtil's current message floating above the
// bottom edge, one unit from every side, with a close icon. The band it takes over the bottom edge
// goes to SnackBarUtil.coveredHeight.
import QtQuick
import Zenvaro.Shared

Item {
    id: root

    Binding {
        target: SnackBarUtil
        property: "coveredHeight"
        value: bar.visible ? root.height - bar.y : 0
    }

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

        // Screen readers announce the bar as an alert with its message.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: SnackBarUtil.message

        ZLabel {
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

        ZIconButton {
            id: closeButton
            objectName: "snackBarClose"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            text: "Close"
            iconSource: "qrc:/assets/icons/cancel.svg"
            iconSize: 24
            color: bar.ink
            onClicked: SnackBarUtil.dismiss()
        }

        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }
}
