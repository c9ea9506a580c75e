// A button that is only its text, in the theme's text-button style: the style's foreground,
// underlined as the style says, labelLarge, the style's padding and at least
// Theme.textButtonMinimumHeight high (no minimum width, so that it can sit in a line of text as a
// link; the keyboard focus underlines it).
// Screens override `color`, `font` and `underline` where their design gives a link its own look.
// Screen readers read it as a push button named by `text` (Qt's controls keep their own role).
import QtQuick
import QtQuick.Templates as T
import Zenvaro.Shared

T.AbstractButton {
    id: control

    property color color: Theme.textButtonForeground
    property bool underline: Theme.textButtonUnderlined
    property int horizontalAlignment: Text.AlignLeft

    font: Theme.labelLarge
    padding: Theme.textButtonPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.textButtonMinimumHeight, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    Accessible.name: text
    // Qt 6.4 does not run a control's own press for the bus's "Press".
    Accessible.onPressAction: if (enabled) clicked()
    // Enter and Return press it as Space does.
    KeyPress.onActivated: control.clicked()

    contentItem: Text {
        objectName: control.objectName !== "" ? control.objectName + "Text" : ""
        text: control.text
        textFormat: Text.PlainText
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        font.weight: control.font.weight
        font.letterSpacing: control.font.letterSpacing
        font.underline: control.underline || control.visualFocus
        color: control.enabled ? control.color : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
        opacity: control.down ? 0.7 : 1
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
