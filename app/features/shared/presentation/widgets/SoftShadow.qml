// The soft shadow under a list item's box, in the theme's outline-variant colour: put it before the
// box (so under it) and give it the box with `target`.
import QtQuick
import Zenvaro.Shared

BoxShadow {
    id: shadow

    property Item target
    property real boxRadius: 0

    x: target ? target.x - blur : 0
    y: target ? target.y - blur : 0
    width: target ? target.width + 2 * blur : 0
    height: target ? target.height + 2 * blur : 0
    visible: target ? target.visible : false
    radius: boxRadius
    blur: 4
    color: Theme.outlineVariant
}
