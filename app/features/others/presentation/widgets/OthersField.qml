// One line of input in the theme's input style with an optional leading icon (24 px, one unit from
// the start) and an optional "n/max" counter under it. objectName "x" names the inner field "xInput".
import QtQuick
import Zenvaro.Shared

Column {
    id: root

    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias inputMethodHints: field.inputMethodHints
    property alias maximumLength: field.maximumLength
    property alias readOnly: field.readOnly
    property alias echoMode: field.echoMode
    property alias accessibleName: field.accessibleName
    property alias input: field.input
    property string iconSource: ""
    property bool showCounter: false

    spacing: 2

    ZTextField {
        id: field
        objectName: root.objectName
        width: root.width
        input.leftPadding: root.iconSource !== "" ? 2 * SizeConfig.unit + 24 : Theme.inputContentPaddingLeft
        // "next": the keyboard's action moves on to the following field.
        onAccepted: {
            const next = field.input.nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus()
        }

        Image {
            parent: field.input
            visible: root.iconSource !== ""
            x: SizeConfig.unit
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: root.iconSource
        }
    }

    ZLabel {
        objectName: root.objectName !== "" ? root.objectName + "Counter" : ""
        visible: root.showCounter
        width: root.width
        horizontalAlignment: Text.AlignRight
        rightPadding: Theme.inputContentPaddingRight
        text: field.input.length + "/" + field.maximumLength
        font: Theme.bodySmall
        color: Theme.onSurfaceVariant
    }
}
