// The inside of a rounded box again, square and opaque: put it first in the box. A rounded
// Rectangle is drawn smoothed, so all of it goes through the blended pass, and so does whatever lies
// under it (a shadow, the page); on a software rasteriser that is every pixel of every row, each
// frame. Over it these two leave only the box's edge and corners to blend, and hide what is behind.
// They keep a pixel clear of the edge and the border, so the box looks exactly as before; with a
// translucent colour they are not drawn.
import QtQuick

Item {
    id: inside

    required property Rectangle box

    readonly property real edge: (box.border.color.a > 0 ? box.border.width : 0) + 1
    readonly property real corner: Math.max(box.radius, edge)

    anchors.fill: parent
    visible: box.color.a >= 1

    Rectangle {
        x: inside.edge
        y: inside.corner
        width: Math.max(0, inside.width - 2 * inside.edge)
        height: Math.max(0, inside.height - 2 * inside.corner)
        color: inside.box.color
    }
    Rectangle {
        x: inside.corner
        y: inside.edge
        width: Math.max(0, inside.width - 2 * inside.corner)
        height: Math.max(0, inside.height - 2 * inside.edge)
        color: inside.box.color
    }
}
