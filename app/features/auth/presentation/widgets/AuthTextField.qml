// A text field in the theme's input style: filled 0xFFF9F9F9, a black outline of width 1 with
// corners of radius 10, 20 px of padding on the left, and the field's error text below it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Shared

Column {
    id: root

    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    property string errorText: ""

    signal textEdited()
    signal accepted()

    spacing: 4

    function forceActiveFocus() { input.forceActiveFocus() }

    TextField {
        id: input
        objectName: root.objectName + "Input"
        width: root.width
        leftPadding: 20
        rightPadding: 12
        topPadding: 14
        bottomPadding: 14
        font: Theme.bodyLarge
        color: Theme.onSurface
        placeholderTextColor: Theme.outline
        selectByMouse: true
        Material.accent: Theme.primary
        background: Rectangle {
            color: "#F9F9F9"
            radius: 10
            border.width: input.activeFocus ? 2 : 1
            border.color: root.errorText.length > 0 ? Theme.error : "black"
        }
        onTextEdited: root.textEdited()
        onAccepted: root.accepted()
    }

    Label {
        objectName: root.objectName + "Error"
        visible: root.errorText.length > 0
        width: root.width
        leftPadding: 12
        text: root.errorText
        wrapMode: Text.Wrap
        color: Theme.error
        font: Theme.bodySmall
    }
}
