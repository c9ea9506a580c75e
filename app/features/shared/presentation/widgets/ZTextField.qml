// The input field of every screen, in the theme's input style: filled with Theme.inputFillColor, an
// outline of Theme.inputBorderColor (width Theme.inputBorderWidth, twice that with the keyboard
// focus, the error colour while there is an error) with corners of Theme.inputBorderRadius, the
// style's content padding, at least Theme.fieldMinimumHeight high, and the error text below it.
// An optional `label` sits in the field and floats onto the outline, in a gap of Theme.inputLabelGap,
// once the field has the focus or a text; the hint (`placeholderText`) shows while the field is
// empty (with a label, only while the label floats).
// Screen readers read the field by `accessibleName` (the field's label; the floating label or the
// hint when none is given) with the hint as its description, and the error text as a static text.
// The inner field is `input`; with an objectName "x" the field is "xInput" and the error "xError".
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Shared

Column {
    id: root

    property alias text: input.text
    property string placeholderText: ""
    property string label: ""
    property string accessibleName: label !== "" ? label : placeholderText
    property string errorText: ""
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias readOnly: input.readOnly
    property alias input: input

    readonly property bool hasError: errorText.length > 0
    readonly property bool labelFloats: label !== "" && (input.activeFocus || input.length > 0 || input.preeditText !== "")

    signal textEdited()
    signal accepted()
    signal editingFinished()

    spacing: 4

    function forceActiveFocus() { input.forceActiveFocus() }

    TextField {
        id: input
        objectName: root.objectName !== "" ? root.objectName + "Input" : ""
        width: root.width
        leftPadding: Theme.inputContentPaddingLeft
        topPadding: Theme.inputContentPaddingTop
        rightPadding: Theme.inputContentPaddingRight
        bottomPadding: Theme.inputContentPaddingBottom
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        implicitHeight: Math.max(Theme.fieldMinimumHeight, contentHeight + topPadding + bottomPadding)
        verticalAlignment: TextInput.AlignVCenter
        font: Theme.bodyLarge
        color: enabled ? Theme.onSurface : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
        // The hint stays set (Qt reads it out as the field's description) and is drawn only when
        // it would not lie under a resting label.
        placeholderText: root.placeholderText
        placeholderTextColor: root.label === "" || root.labelFloats ? Theme.onSurfaceVariant : "transparent"
        selectByMouse: true
        Material.accent: Theme.primary

        // Read by the client's accessibility guard too: Qt 6.4 drops Accessible.name of a
        // password field.
        readonly property string accessibleName: root.accessibleName
        Accessible.name: root.accessibleName
        Accessible.description: root.placeholderText

        background: Rectangle {
            objectName: root.objectName !== "" ? root.objectName + "Background" : ""
            implicitHeight: Theme.fieldMinimumHeight
            color: Theme.inputFillColor
            radius: Theme.inputBorderRadius
            border.width: input.activeFocus ? 2 * Theme.inputBorderWidth : Theme.inputBorderWidth
            border.color: root.hasError ? Theme.error : Theme.inputBorderColor

            // The outline opens around a floating label.
            Rectangle {
                visible: root.labelFloats
                x: floatingLabel.x - Theme.inputLabelGap
                width: floatingLabel.width + 2 * Theme.inputLabelGap
                y: -parent.border.width
                height: 3 * parent.border.width
                color: Theme.inputFillColor
            }
        }

        Text {
            id: floatingLabel
            visible: root.label !== ""
            x: input.leftPadding
            y: root.labelFloats ? -height / 2 : (input.height - height) / 2
            text: root.label
            textFormat: Text.PlainText
            font: root.labelFloats ? Theme.bodySmall : Theme.bodyLarge
            color: root.hasError ? Theme.error : root.labelFloats && input.activeFocus ? Theme.primary : Theme.onSurfaceVariant
            // The field itself carries the label's text for screen readers.
            Accessible.ignored: true
        }

        onTextEdited: root.textEdited()
        onAccepted: root.accepted()
        onEditingFinished: root.editingFinished()
    }

    ZLabel {
        objectName: root.objectName !== "" ? root.objectName + "Error" : ""
        visible: root.hasError
        width: root.width
        leftPadding: Theme.inputContentPaddingLeft
        text: root.errorText
        wrapMode: Text.Wrap
        color: Theme.error
        font: Theme.bodySmall
    }
}
