// A new student's account: name, e-mail, mobile number, course, city and a password typed twice;
// then the phone-code screen for the new account.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Auth

AuthFrame {
    id: screen
    objectName: "registerScreen"

    // Provided by the route.
    required property RegisterBloc bloc
    holder: bloc

    namePrefix: "register"
    headerSource: "qrc:/assets/images/register_header.png"
    cardHeightRatio: 0.6
    cardBottomMargin: 4 * screen.unit
    title: "REGISTER"
    loading: screen.bloc.kind === RegisterBloc.LoadingState

    Component.onCompleted: screen.bloc.loadCourses()

    // A press while the registration is in flight sends nothing (the button shows it is busy).
    function registerUser() {
        if (!screen.bloc.busy)
            screen.bloc.validateForm()
    }

    // Listener: messages and the way to the phone code.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            switch (kind) {
            case RegisterBloc.LoadedState: {
                const userId = fields.userId
                SnackBarUtil.showSuccess(fields.message)
                screen.runLater(() => Router.go("verify-phone", { user_id: userId }))
                break
            }
            case RegisterBloc.ValidationErrorState:
                // The dropdown shows no error of its own.
                if (fields.courseError)
                    SnackBarUtil.showError(fields.courseError)
                break
            case RegisterBloc.ErrorState:
                SnackBarUtil.showError(fields.message)
                break
            }
        }
    }

    ZLabel { id: nameLabel; text: "Full Name" }
    AuthTextField {
        id: nameField
        objectName: "registerNameField"
        Layout.fillWidth: true
        accessibleName: nameLabel.text
        placeholderText: "Enter Full Name"
        errorText: screen.bloc.nameFieldError
        onTextEdited: screen.bloc.setFullName(text)
        onAccepted: emailField.forceActiveFocus()
    }

    ZLabel { id: emailLabel; text: "Email" }
    AuthTextField {
        id: emailField
        objectName: "registerEmailField"
        Layout.fillWidth: true
        accessibleName: emailLabel.text
        placeholderText: "Enter Email"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        errorText: screen.bloc.emailFieldError
        onTextEdited: screen.bloc.setEmail(text)
        onAccepted: phoneField.forceActiveFocus()
    }

    ZLabel { id: phoneLabel; text: "Mobile Number for OTP" }
    AuthTextField {
        id: phoneField
        objectName: "registerPhoneField"
        Layout.fillWidth: true
        accessibleName: phoneLabel.text
        placeholderText: "Enter Mobile Number"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        maximumLength: 10
        errorText: screen.bloc.phoneFieldError
        onTextEdited: screen.bloc.setMobileNumber(text)
        onAccepted: courseDropdown.forceActiveFocus()
    }

    ZLabel { id: courseLabel; text: "Select Your Course" }
    CustomDropdownWidget {
        id: courseDropdown
        objectName: "registerCourseDropdown"
        Layout.fillWidth: true
        accessibleName: courseLabel.text
        hint: "Select Course"
        items: screen.bloc.courseTitles
        selectedIndex: screen.bloc.selectedCourseIndex
        onItemChosen: function(position) { screen.bloc.chooseCourse(position) }
    }

    ZLabel { id: cityLabel; text: "Your City" }
    AuthTextField {
        id: cityField
        objectName: "registerCityField"
        Layout.fillWidth: true
        accessibleName: cityLabel.text
        placeholderText: "Enter City Name"
        errorText: screen.bloc.cityFieldError
        onTextEdited: screen.bloc.setCity(text)
        onAccepted: passwordField.forceActiveFocus()
    }

    ZLabel { id: passwordLabel; text: "Create Your Password" }
    AuthTextField {
        id: passwordField
        objectName: "registerPasswordField"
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
        objectName: "registerConfirmPasswordField"
        Layout.fillWidth: true
        accessibleName: confirmLabel.text
        placeholderText: "Password"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        errorText: screen.bloc.confirmPasswordFieldError
        onTextEdited: screen.bloc.setConfirmPassword(text)
        onAccepted: screen.registerUser()
    }

    ZButton {
        objectName: "registerButton"
        Layout.fillWidth: true
        Layout.topMargin: screen.unit
        Layout.preferredHeight: 5 * screen.unit
        text: "REGISTER"
        enabled: !screen.bloc.busy
        busy: screen.bloc.busy
        onClicked: screen.registerUser()
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: screen.unit
        ZLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: "Already have an account? "
        }
        ZTextButton {
            objectName: "registerLogin"
            anchors.verticalCenter: parent.verticalCenter
            text: "Login"
            font: Theme.bodyMedium
            color: "#0029FF"
            underline: false
            onClicked: Router.pop()
        }
    }
}
