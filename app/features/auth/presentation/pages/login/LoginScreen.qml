// The first screen of a student who is not signed in: e-mail and password, then the signed-in area.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "loginScreen"

    // Provided by the route.
    required property LoginBloc bloc
    holder: bloc

    namePrefix: "login"
    headerSource: "qrc:/assets/images/login_header.png"
    cardHeightRatio: 0.55
    title: "LOGIN"
    loading: screen.bloc.kind === LoginBloc.LoadingState

    // Listener: messages, the signed-in user and the way into the signed-in area.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case LoginBloc.LoadedState:
                SnackBarUtil.showSuccess(fields.message)
                AppBlocs.navigationBloc.loadProfileData(screen.bloc.user)
                screen.runLater(() => Router.go("/root"))
                break
            case LoginBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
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
