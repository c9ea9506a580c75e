// One field of the address form: shows its own check's message once the student has interacted
// with it.
import QtQuick
import Zenvaro.Shared

ZTextField {
    id: field

    // The field's check: a function of the text giving a message or "".
    property var check: null
    property bool touched: false

    errorText: field.touched && typeof field.check === "function" ? field.check(field.text) : ""
    onTextEdited: field.touched = true
    onEditingFinished: field.touched = true
}
