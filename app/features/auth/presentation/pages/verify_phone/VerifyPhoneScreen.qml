// The code the service sent after a registration: confirmed, the new student is signed in.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "verifyPhoneScreen"

    // From the route.
    required property string user_id
    required property VerifyPhoneBloc bloc
    holder: bloc

    namePrefix: "verifyPhone"
    headerSource: "qrc:/assets/images/verify_otp_header.png"
    cardHeightRatio: 0.55
    cardBottomMargin: 2 * screen.unit
    title: "OTP"
    heading: "We have sent the otp successfully on your registered mobile number"
    loading: screen.bloc.kind === VerifyPhoneBloc.LoadingState

    // Only a code of exactly six characters goes to the holder; a press while the confirmation is in
    // flight does nothing (the button shows it is busy).
    function submit() {
        if (screen.bloc.busy)
            return
        if (codeField.text.length === 6)
            screen.bloc.validateForm(screen.user_id, codeField.text)
        else
            SnackBarUtil.showError("Please enter valid otp.")
    }

    // Listener: messages, the signed-in user and the way into the signed-in area.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case VerifyPhoneBloc.LoadedState:
                SnackBarUtil.showSuccess(fields.message)
                AppBlocs.navigationBloc.loadProfileData(screen.bloc.user)
                screen.runLater(() => Router.go("/root"))
                break
            case VerifyPhoneBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }

    AuthTextField {
        id: codeField
        objectName: "verifyPhoneCodeField"
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        placeholderText: "Enter OTP"
        inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        maximumLength: 6
        errorText: screen.bloc.otpFieldError
        onTextEdited: screen.bloc.setOtp(text)
        onAccepted: screen.submit()
    }

    ZButton {
        objectName: "verifyPhoneSubmit"
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        Layout.preferredHeight: 5 * screen.unit
        text: "SUBMIT"
        enabled: !screen.bloc.busy
        busy: screen.bloc.busy
        onClicked: screen.submit()
    }
}
