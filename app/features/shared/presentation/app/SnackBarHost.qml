// The message area of the application: shows SnackBarUtil's current message floating above the
// bottom edge, one unit from every side, with a close icon. The bar is a popup of its own above every
// other one, so a message shown while a dialog is open lies above the dialog's dimming (at its own
// contrast) and its close icon takes taps. The band it takes over the bottom edge goes to
// SnackBarUtil.coveredHeight.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Item {
    id: root

    // Above every dialog, drawer and their scrims.
    readonly property real barZ: 1000

    Binding {
        target: SnackBarUtil
        property: "coveredHeight"
        value: popup.visible ? root.height - popup.y : 0
    }

    Popup {
        id: popup
        objectName: "snackBarPopup"
        parent: Overlay.overlay
        z: root.barZ
        visible: SnackBarUtil.showing
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 0
        x: SizeConfig.unit
        y: (parent ? parent.height : root.height) - height - SizeConfig.unit
        width: (parent ? parent.width : root.width) - 2 * SizeConfig.unit
        background: null
        // No transitions of the style's: the bar opens and closes at once, also from one message to
        // the next (it fades in by itself).
        enter: null
        exit: null

        Rectangle {
            id: bar
            objectName: "snackBar"
            anchors.fill: parent
            implicitHeight: Math.max(48, messageText.implicitHeight + 28)
            radius: 4
            color: SnackBarUtil.isError ? Theme.error : "#1BB75D"
            // The text's colour, at least 4.5:1 on the bar: the theme's onPrimary on its error colour;
            // on the green a deep blue (the theme's primary, 0xFF004982, reads 3.5:1 there).
            readonly property color ink: SnackBarUtil.isError ? Theme.onPrimary : "#00325B"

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

            // Fades in.
            opacity: popup.visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
        }
    }
}
