// The change-of-password form: old, new and confirmed password (hidden, any length; the service
// checks them) and "Update", which shows a progress circle in its place while the request runs. The
// answer shows in a plain message bar at the foot of the form; the fields keep their text.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Item {
    id: body

    required property ChangepasswordBloc bloc
    readonly property real unit: SizeConfig.unit

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ChangepasswordBloc.ChangepasswordSuccess)
                plainBar.show(fields.message !== "" ? fields.message : "Password updated successfully")
            else if (kind === ChangepasswordBloc.ChangepasswordFailure)
                plainBar.show(fields.message)
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: body.unit
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: body.unit

            OthersField {
                id: oldPassword
                objectName: "oldPassword"
                width: parent.width
                placeholderText: "Old Password"
                iconSource: "qrc:/assets/icons/key_outline.svg"
                echoMode: TextInput.Password
            }
            OthersField {
                id: newPassword
                objectName: "newPassword"
                width: parent.width
                placeholderText: "New Password"
                iconSource: "qrc:/assets/icons/key_outline.svg"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            OthersField {
                id: confirmPassword
                objectName: "confirmPassword"
                width: parent.width
                placeholderText: "Confirm Password"
                iconSource: "qrc:/assets/icons/key_outline.svg"
                echoMode: TextInput.Password
            }
            BlueButtonWidget {
                id: updateButton
                objectName: "changePasswordUpdate"
                anchors.horizontalCenter: parent.horizontalCenter
                leftPadding: body.unit
                rightPadding: body.unit
                Accessible.name: "Update"
                // Busy (no press, its progress circle in the label's place) while the change is in
                // flight.
                busy: body.bloc.busy
                pressAction: body.bloc.busy ? null : function() {
                    body.bloc.requestChange(oldPassword.text, newPassword.text, confirmPassword.text)
                }
                Item {
                    implicitWidth: updateText.implicitWidth
                    implicitHeight: Math.max(updateText.implicitHeight, 24)
                    width: implicitWidth
                    height: implicitHeight
                    ZLabel {
                        id: updateText
                        objectName: "changePasswordUpdateText"
                        anchors.centerIn: parent
                        text: "Update"
                        color: Theme.onPrimary
                        font: Theme.labelLarge
                    }
                }
            }
        }
    }

    // The plain message bar: the text alone, for 4 s; a new answer replaces the one shown.
    Rectangle {
        id: plainBar
        objectName: "plainSnackBar"
        property string message: ""
        // How many messages this form has shown (a repeated text is a new message).
        property int shownCount: 0
        function show(text) {
            message = text
            shownCount += 1
            visible = true
            hideTimer.restart()
        }
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: body.unit }
        height: Math.max(48, plainText.implicitHeight + 28)
        radius: 4
        color: Theme.onSurface
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message

        ZLabel {
            id: plainText
            objectName: "plainSnackBarText"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
            text: plainBar.message
            color: Theme.surface
            wrapMode: Text.Wrap
        }
        ClockTimer {
            id: hideTimer
            interval: 4000
            onTriggered: plainBar.visible = false
        }
    }
}
