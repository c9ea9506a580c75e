// The first screen of a student who is not signed in: e-mail and password, then the signed-in area.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

Item {
    id: screen
    objectName: "loginScreen"

    // Provided by the route.
    required property LoginBloc bloc

    readonly property real unit: SizeConfig.unit

    // Listener: messages, the signed-in user and the way into the signed-in area.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case LoginBloc.LoadedState:
                SnackBarUtil.showSuccess(fields.message)
                AppBlocs.navigationBloc.loadProfileData(screen.bloc.user)
                enterTimer.restart()
                break
            case LoginBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }
    Timer {
        id: enterTimer
        objectName: "loginEnterTimer"
        interval: 500
        onTriggered: Router.go("/root")
    }

    // Header: the upper half, a vertical gradient with the illustration.
    Rectangle {
        id: header
        objectName: "loginHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: screen.height * 0.5
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#62CFF4" }
            GradientStop { position: 1.0; color: "#2486D8" }
        }
        Image {
            anchors.fill: parent
            anchors.bottomMargin: screen.height * 0.05
            source: "qrc:/assets/images/login_header.png"
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: 1200
            sourceSize.height: 600
        }
    }

    // Card: overlaps the lower part of the header and touches the bottom edge.
    Rectangle {
        id: card
        objectName: "loginCard"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 2 * screen.unit; rightMargin: 2 * screen.unit }
        height: screen.height * 0.55
        color: Theme.onPrimary
        radius: 2 * screen.unit
        // Only the top corners are round: the card runs into the bottom edge.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: card.radius
            color: card.color
        }

        Rectangle {
            // light shadow along the top edge
            z: -1
            anchors { fill: parent; topMargin: -2; leftMargin: -1; rightMargin: -1 }
            radius: card.radius + 1
            color: "#1F000000"
        }

        Flickable {
            id: flick
            anchors { fill: parent; margins: 2 * screen.unit }
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: form
                width: flick.width
                spacing: screen.unit

                Image {
                    objectName: "loginLogo"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 10 * screen.unit
                    Layout.preferredHeight: 10 * screen.unit
                    source: "qrc:/assets/logo/logo.webp"
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: 200
                    sourceSize.height: 200
                    asynchronous: true
                }
                ZLabel {
                    objectName: "loginTitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: "LOGIN"
                    font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                                    weight: Font.Bold, letterSpacing: Theme.titleLarge.letterSpacing })
                }

                ZLabel { id: emailLabel; text: "Enter Email" }
                AuthTextField {
                    id: emailField
                    objectName: "loginEmailField"
                    Layout.fillWidth: true
                    accessibleName: emailLabel.text
                    placeholderText: "Enter Email"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    errorText: screen.bloc.emailFieldError
                    onTextEdited: screen.bloc.setEmail(text)
                    onAccepted: passwordField.forceActiveFocus()
                    KeyNavigation.tab: passwordField
                }

                ZLabel { id: passwordLabel; text: "Password" }
                AuthTextField {
                    id: passwordField
                    objectName: "loginPasswordField"
                    Layout.fillWidth: true
                    accessibleName: passwordLabel.text
                    placeholderText: "Password"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    errorText: screen.bloc.passwordFieldError
                    onTextEdited: screen.bloc.setPassword(text)
                    onAccepted: screen.bloc.validateForm()
                }

                ZTextButton {
                    objectName: "loginForgotPassword"
                    Layout.alignment: Qt.AlignRight
                    text: "Forgot Password?"
                    font: Theme.bodyMedium
                    color: "#0029FF"
                    underline: false
                    onClicked: Router.go("forget-password")
                }

                ZButton {
                    id: loginButton
                    objectName: "loginButton"
                    Layout.fillWidth: true
                    Layout.topMargin: screen.unit
                    Layout.preferredHeight: 5 * screen.unit
                    text: "LOGIN"
                    onClicked: screen.bloc.validateForm()
                }

                Row {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: screen.unit
                    ZLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Don't have an account? "
                    }
                    ZTextButton {
                        objectName: "loginRegister"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Register"
                        font: Theme.bodyMedium
                        color: "#0029FF"
                        underline: false
                        onClicked: Router.go("register")
                    }
                }
            }
        }
    }

    // Loading layer: over everything while a request is pending; the form stays usable.
    LoadingWidget {
        objectName: "loginLoading"
        anchors.fill: parent
        visible: screen.bloc.kind === LoginBloc.LoadingState
    }
}
