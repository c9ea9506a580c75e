// The plain button of every screen, in the theme's elevated-button style: filled with the style's
// background, its text in the style's foreground and labelLarge, the style's padding, and the
// standard minimum size (Theme.buttonMinimumWidth x Theme.buttonMinimumHeight). Disabled it turns to
// onSurface at 12 %, pressed it darkens and hovered it lightens; keyboard focus draws a ring.
// Screen readers read it as a push button named by `text` (set Accessible.name when the content is
// not a text).
import QtQuick
import QtQuick.Templates as T
import Zenvaro.Shared

T.Button {
    id: control

    // The fill; the disabled, pressed and hovered looks are derived from it.
    property color color: Theme.elevatedButtonBackground
    property color textColor: Theme.elevatedButtonForeground
    property color borderColor: "transparent"
    property real borderWidth: 0
    // A stadium shape unless a screen asks for other corners.
    property real radius: height / 2

    readonly property color shownColor: !enabled ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
                                      : down ? Qt.darker(color, 1.2)
                                      : hovered ? Qt.lighter(color, 1.1)
                                      : color
    readonly property color shownTextColor: enabled ? textColor
                                          : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)

    font: Theme.labelLarge
    padding: Theme.elevatedButtonPadding
    implicitWidth: Math.max(Theme.buttonMinimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.buttonMinimumHeight, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt 6.4 does not run a control's own press for the bus's "Press".
    Accessible.onPressAction: if (enabled) clicked()
    // Enter and Return press it as Space does.
    KeyPress.onActivated: control.clicked()

    contentItem: Text {
        objectName: control.objectName !== "" ? control.objectName + "Text" : ""
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.shownTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: control.objectName !== "" ? control.objectName + "Background" : ""
        implicitWidth: Theme.buttonMinimumWidth
        implicitHeight: Theme.buttonMinimumHeight
        radius: control.radius
        color: control.shownColor
        border.color: control.borderColor
        border.width: control.borderWidth

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.color: Theme.primary
            border.width: 2
            visible: control.visualFocus
        }
    }
}
