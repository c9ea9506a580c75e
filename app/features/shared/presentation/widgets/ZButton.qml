// The plain button of every screen, in the theme's elevated-button style: filled with the style's
// background, its text in the style's foreground and labelLarge, the style's padding, and the
// standard minimum size (Theme.buttonMinimumWidth x Theme.buttonMinimumHeight). Disabled it turns to
// onSurface at 12 %, pressed it darkens and hovered it lightens; keyboard focus draws a ring.
// Busy (a request of its action in flight; the screen keeps it from taking a press) it keeps its
// fill and shows a spinner in place of its content: in its text colour where that reads at 3:1 or
// more on the fill, else in black or white, whichever reads better.
// Screen readers read it as a push button named by `text` (set Accessible.name when the content is
// not a text).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    property bool busy: false

    readonly property color shownColor: busy ? color
                                      : !enabled ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
                                      : down ? Qt.darker(color, 1.2)
                                      : hovered ? Qt.lighter(color, 1.1)
                                      : color
    readonly property color shownTextColor: enabled || busy ? textColor
                                          : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
    readonly property real fillLuminance: control.luminance(color)
    // Black's luminance is 0, white's 1.
    readonly property color busyColor: control.contrast(control.luminance(textColor), fillLuminance) >= 3 ? textColor
                                     : control.contrast(0, fillLuminance) >= control.contrast(1, fillLuminance) ? "#000000"
                                     : "#FFFFFF"

    // The relative luminance of a colour and the contrast of two luminances, as the web's
    // accessibility guidelines measure them (a contrast runs from 1 to 21).
    function luminance(c: color): real {
        const linear = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
    }
    function contrast(a: real, b: real): real {
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
    }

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
        opacity: control.busy ? 0 : 1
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

    BusyIndicator {
        objectName: control.objectName !== "" ? control.objectName + "Busy" : ""
        anchors.centerIn: parent
        width: Math.min(24, Math.max(16, control.availableHeight))
        height: width
        padding: 0
        visible: control.busy
        running: visible
        Material.accent: control.busyColor
        Accessible.name: "Loading"
    }
}
