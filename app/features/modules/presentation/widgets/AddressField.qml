// One field of the address form: remembers whether the student has interacted with it, so that its
// own check's message shows from then on (the form binds `errorText`).
import QtQuick
import Zenvaro.Shared

ZTextField {
    id: field

    property bool touched: false

    onTextEdited: field.touched = true
    onEditingFinished: field.touched = true
}
