// The help form: sent with the subject "Help" and no centre.
import QtQuick
import Zenvaro.Others

HelpFormWidget {
    id: body
    onSubmitted: (name, email, contact, message) => body.bloc.submit("Help", name, contact, email, message, "", "")
}
