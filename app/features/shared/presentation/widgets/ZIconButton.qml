// An icon-only button in the theme's icon-button style: the icon tinted with the style's foreground,
// at least Theme.iconButtonSize square, a round shade when hovered or pressed and a ring for
// keyboard focus. `text` is not drawn: it names the button for screen readers, so every icon
// button must have one ("Back", "Close", ...).
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Zenvaro.Shared

T.AbstractButton {
    id: control

    property url iconSource
    property real iconSize: 24
    property color color: Theme.iconButtonForeground
    // Turns the icon alone, so the button stays where it is drawn for pointers and readers (a turned
    // button reports its extents where the unturned one would be).
    property real iconRotation: 0

    padding: Theme.iconButtonPadding
    implicitWidth: Math.max(Theme.iconButtonSize, iconSize + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.iconButtonSize, iconSize + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt 6.4 does not run a control's own press for the bus's "Press".
    Accessible.onPressAction: if (enabled) clicked()
    // Enter and Return press it as Space does.
    KeyPress.onActivated: control.clicked()

    contentItem: Item {
        IconImage {
            anchors.centerIn: parent
            width: control.iconSize
            height: control.iconSize
            rotation: control.iconRotation
            source: control.iconSource
            sourceSize.width: control.iconSize
            sourceSize.height: control.iconSize
            color: control.enabled ? control.color : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
        }
    }

    background: Rectangle {
        radius: Math.min(width, height) / 2
        color: control.down ? Qt.rgba(control.color.r, control.color.g, control.color.b, 0.12)
             : control.hovered ? Qt.rgba(control.color.r, control.color.g, control.color.b, 0.08)
             : "transparent"
        border.color: Theme.primary
        border.width: control.visualFocus ? 2 : 0
    }
}
