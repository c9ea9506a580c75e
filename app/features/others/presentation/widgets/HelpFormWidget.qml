// The four fields of the help and enquiry forms and "Submit" (busy while a request is in flight), with the snack bars of
// the answers and the loading layer; `submitted` gives the four texts as typed. `header` lies above
// the fields (the enquiry's city).
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Item {
    id: form

    required property HelpRequestBloc bloc
    property alias header: headerHolder.data
    readonly property real unit: SizeConfig.unit

    signal submitted(string name, string email, string contact, string message)

    Connections {
        target: form.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === HelpRequestBloc.HelpRequestSuccess)
                SnackBarUtil.showSuccess(fields.message)
            else if (kind === HelpRequestBloc.HelpRequestFailure)
                SnackBarUtil.showError(fields.message)
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: form.unit
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: form.unit

            Item {
                id: headerHolder
                width: parent.width
                height: childrenRect.height
                visible: children.length > 0
            }
            HelpTextFieldWidget {
                id: fullName
                objectName: "helpFullName"
                width: parent.width
                placeholderText: "Full name"
                iconSource: "qrc:/assets/icons/person_outline.svg"
            }
            HelpTextFieldWidget {
                id: email
                objectName: "helpEmail"
                width: parent.width
                placeholderText: "Email"
                iconSource: "qrc:/assets/icons/mail_outline.svg"
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            HelpTextFieldWidget {
                id: mobile
                objectName: "helpMobile"
                width: parent.width
                placeholderText: "Mobile number"
                iconSource: "qrc:/assets/icons/call_outline.svg"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                maximumLength: 10
            }
            HelpTextFieldWidget {
                id: message
                objectName: "helpMessage"
                width: parent.width
                placeholderText: "Enter Message"
                maximumLines: 5
                innerPadding: form.unit
            }
            ZButton {
                objectName: "helpSubmit"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Submit"
                color: "#0029FF"
                textColor: Theme.onPrimary
                radius: form.unit
                padding: form.unit
                // Large body text as typed (the style would capitalise a button's label).
                font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                                capitalization: Font.MixedCase })
                enabled: !form.bloc.busy
                busy: form.bloc.busy
                onClicked: form.submitted(fullName.text, email.text, mobile.text, message.text)
            }
        }
    }

    LoadingWidget {
        objectName: "helpLoading"
        anchors.fill: parent
        visible: form.bloc.kind === HelpRequestBloc.HelpRequestLoading
    }
}
