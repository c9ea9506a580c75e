// The first step of the password recovery: the registered e-mail address, to which the service
// sends a confirmation code.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "forgetPasswordScreen"

    // Provided by the route.
    required property ForgetPasswordBloc bloc
    holder: bloc

    namePrefix: "forgetPassword"
    headerSource: "qrc:/assets/images/verify_email_header.png"
    cardHeightRatio: 0.55
    cardRadius: screen.unit
    heading: "Enter your registered Email ID. We will send you the confirmation code on the same."
    loading: screen.bloc.kind === ForgetPasswordBloc.LoadingState

    // A press while the code request is in flight sends nothing (the button shows it is busy).
    function verifyUserEmail() {
        if (!screen.bloc.busy)
            screen.bloc.validateForm()
    }

    // Listener: messages and the way to the code.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case ForgetPasswordBloc.LoadedState: {
                const email = fields.email
                SnackBarUtil.showSuccess(fields.message)
                screen.runLater(() => Router.go("verify-email", { email: email }))
                break
            }
            case ForgetPasswordBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }

    ZLabel { id: emailLabel; text: "Enter Email ID" }
    AuthTextField {
        id: emailField
        objectName: "forgetPasswordEmailField"
        Layout.fillWidth: true
        accessibleName: emailLabel.text
        placeholderText: "Enter Email"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        errorText: screen.bloc.emailFieldError
        onTextEdited: screen.bloc.setEmail(text)
        onAccepted: screen.verifyUserEmail()
    }

    ZButton {
        objectName: "forgetPasswordSubmit"
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        Layout.preferredHeight: 5 * screen.unit
        text: "SUBMIT"
        enabled: !screen.bloc.busy
        busy: screen.bloc.busy
        onClicked: screen.verifyUserEmail()
    }
}
