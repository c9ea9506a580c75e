// The second step of the password recovery: the code that the service sent by e-mail.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "verifyEmailScreen"

    // From the route.
    required property string email
    required property VerifyEmailBloc bloc
    holder: bloc

    namePrefix: "verifyEmail"
    headerSource: "qrc:/assets/images/forget_header.png"
    cardHeightRatio: 0.55
    cardRadius: screen.unit
    heading: "We have sent the otp successfully on your registered mobile number"
    loading: screen.bloc.kind === VerifyEmailBloc.LoadingState

    // Only a code of exactly six characters goes to the holder; a press while the check is in flight
    // does nothing (the button shows it is busy).
    function verifyUserOtp() {
        if (screen.bloc.busy)
            return
        if (codeField.text.length === 6)
            screen.bloc.validateForm(screen.email, codeField.text)
        else
            SnackBarUtil.showError("Please enter valid otp.")
    }

    // Listener: messages and the way to the new password.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case VerifyEmailBloc.LoadedState:
                SnackBarUtil.showSuccess(fields.message)
                screen.runLater(() => Router.go("create-new-password", { email: screen.email }))
                break
            case VerifyEmailBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }

    ZLabel { id: codeLabel; text: "Enter Code" }
    AuthTextField {
        id: codeField
        objectName: "verifyEmailCodeField"
        Layout.fillWidth: true
        accessibleName: codeLabel.text
        placeholderText: "Enter Code"
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        maximumLength: 6
        errorText: screen.bloc.otpFieldError
        onTextEdited: screen.bloc.setOtp(text)
        onAccepted: screen.verifyUserOtp()
    }

    // "VERIFY" and "RESEND" side by side, the free width shared evenly around them.
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        spacing: 0
        Item { Layout.fillWidth: true }
        ZButton {
            objectName: "verifyEmailVerify"
            Layout.preferredHeight: 5 * screen.unit
            text: "VERIFY"
            enabled: !screen.bloc.busy
            busy: screen.bloc.busy
            onClicked: screen.verifyUserOtp()
        }
        Item { Layout.fillWidth: true }
        // No action of its own.
        ZButton {
            objectName: "verifyEmailResend"
            Layout.preferredHeight: 5 * screen.unit
            text: "RESEND"
        }
        Item { Layout.fillWidth: true }
    }
}
