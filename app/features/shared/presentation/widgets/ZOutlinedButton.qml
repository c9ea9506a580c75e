// A button in the theme's outlined-button style: the style's background and foreground, a border of
// the style's colour and width, otherwise as ZButton.
import QtQuick
import Zenvaro.Shared

ZButton {
    color: Theme.outlinedButtonBackground
    textColor: Theme.outlinedButtonForeground
    borderColor: enabled ? Theme.outlinedButtonBorder : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
    borderWidth: Theme.outlinedButtonBorderWidth
    padding: Theme.outlinedButtonPadding
}
