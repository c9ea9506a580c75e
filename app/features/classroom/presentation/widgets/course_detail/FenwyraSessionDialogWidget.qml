// The live-session dialog: the session's picture and title (or the message, by default the
// no-session text), "Cancel"/"Okay" and, for a session with an address, "Start", which opens the
// live class once the address passes the meeting-host check and no permission is refused. A tap
// outside closes it.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Classroom

Popup {
    id: dialog
    objectName: "fenwyraSessionDialog"

    required property CourseDetailBloc bloc
    property string sessionTitle
    property string sessionUrl
    property string message

    readonly property real unit: SizeConfig.unit
    readonly property bool hasUrl: dialog.sessionUrl !== ""
    readonly property string shownMessage: dialog.message !== "" ? dialog.message : dialog.bloc.noSessionText

    function start() {
        if (!dialog.bloc.isStartableSession(dialog.sessionUrl)) {
            dialog.close()
            SnackBarUtil.showError("Unable to start meeting. Please contact Admin.")
            return
        }
        const refused = dialog.bloc.refusedPermissions()
        for (let i = 0; i < refused; ++i)
            SnackBarUtil.showError("Please provide all the permissions to continue.")
        if (refused > 0)
            return
        const address = dialog.bloc.sessionLaunchUrl(dialog.sessionUrl)
        dialog.close()
        Router.push("zoom-class", { sessionUrl: address }, null)
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width - 2 * unit, 36 * unit) : 0
    padding: 1.5 * unit
    background: Rectangle {
        radius: 2 * dialog.unit
        color: Theme.surface
    }
    // The main button has the keyboard whenever the dialog opens: "Start", or "Okay" alone.
    onAboutToShow: (dialog.hasUrl ? startButton : closeButton).focus = true

    Column {
        width: dialog.availableWidth
        spacing: dialog.unit
        Accessible.role: Accessible.Dialog
        Accessible.name: "Fenwyra Session"

        Image {
            objectName: "fenwyraSessionPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 14 * dialog.unit)
            height: width * 0.6
            source: "qrc:/assets/images/fenwyra.webp"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 400
        }

        ZLabel {
            objectName: "fenwyraSessionAttend"
            width: parent.width
            visible: dialog.hasUrl
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Now you can attend Fenwyra Session."
        }

        ZLabel {
            objectName: "fenwyraSessionTitle"
            width: parent.width
            visible: dialog.sessionTitle !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.error
            text: dialog.sessionTitle
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.bodyLarge.letterSpacing })
        }

        ZLabel {
            objectName: "fenwyraSessionMessage"
            width: parent.width
            visible: dialog.sessionTitle === ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.shownMessage
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dialog.unit

            BlueButtonWidget {
                id: closeButton
                objectName: "fenwyraSessionClose"
                text: dialog.hasUrl ? "Cancel" : "Okay"
                pressAction: function() { dialog.close() }
                ZLabel {
                    text: dialog.hasUrl ? "Cancel" : "Okay"
                    color: Theme.onPrimary
                    font: Theme.labelLarge
                }
            }
            BlueButtonWidget {
                id: startButton
                objectName: "fenwyraSessionStart"
                visible: dialog.hasUrl
                text: "Start"
                pressAction: function() { dialog.start() }
                ZLabel {
                    text: "Start"
                    color: Theme.onPrimary
                    font: Theme.labelLarge
                }
            }
        }
    }
}
