// A box whose picture (its one child, filling it) shows with rounded corners when `clipped`: the
// corners are covered in `backdrop`, the colour behind the box.
import QtQuick
import Zenvaro.Shared

Item {
    id: box

    property real radius: 0
    property bool clipped: true
    property color backdrop: "white"
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        clip: true
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = holder
        }
    }

    CornerMask {
        anchors.fill: parent
        visible: box.clipped
        radius: box.radius
        color: box.backdrop
    }
}
