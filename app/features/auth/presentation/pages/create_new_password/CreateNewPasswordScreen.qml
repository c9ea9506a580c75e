// The last step of the password recovery: the new password, typed twice; then the login screen.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "createNewPasswordScreen"

    // From the route.
    required property string email
    required property CreateNewPasswordBloc bloc
    holder: bloc

    namePrefix: "createNewPassword"
    headerSource: "qrc:/assets/images/verify_email_header.png"
    cardHeightRatio: 0.55
    cardRadius: screen.unit
    title: "CREATE NEW PASSWORD"
    loading: screen.bloc.kind === CreateNewPasswordBloc.LoadingState

    // A press while the new password is on its way sends nothing (the button shows it is busy).
    function createNewPassword() {
        if (!screen.bloc.busy)
            screen.bloc.validateForm(screen.email)
    }

    // Listener: messages and the way back to the login screen.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case CreateNewPasswordBloc.LoadedState:
                SnackBarUtil.showSuccess(fields.message)
                screen.runLater(() => Router.go("/"))
                break
            case CreateNewPasswordBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }

    ZLabel { id: passwordLabel; text: "Create Your Password" }
    AuthTextField {
        id: passwordField
        objectName: "createNewPasswordField"
        Layout.fillWidth: true
        accessibleName: passwordLabel.text
        placeholderText: "Password"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        errorText: screen.bloc.passwordFieldError
        onTextEdited: screen.bloc.setPassword(text)
        onAccepted: confirmField.forceActiveFocus()
    }

    ZLabel { id: confirmLabel; text: "Re-Type Password" }
    AuthTextField {
        id: confirmField
        objectName: "createNewPasswordConfirmField"
        Layout.fillWidth: true
        accessibleName: confirmLabel.text
        placeholderText: "Password"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        errorText: screen.bloc.confirmPasswordFieldError
        onTextEdited: screen.bloc.setConfirmPassword(text)
        onAccepted: screen.createNewPassword()
    }

    ZButton {
        objectName: "createNewPasswordSubmit"
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        Layout.preferredHeight: 5 * screen.unit
        text: "SUBMIT"
        enabled: !screen.bloc.busy
        busy: screen.bloc.busy
        onClicked: screen.createNewPassword()
    }
}
