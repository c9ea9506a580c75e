pragma ComponentBehavior: Bound
// A NetworkImageWidget clipped to rounded corners (a circle when the radius is half its size).
import QtQuick
import Qt5Compat.GraphicalEffects
import Zenvaro.Shared

Item {
    id: root

    property string imageUrl: ""
    property int fillMode: Image.Stretch
    property real radius: 0
    // The opaque colour behind the picture, when there is one: the corners are then painted over
    // in it, which costs no layers. Rows of long lists give it, since two layers and a mask per
    // row made every frame of a flick expensive on a software renderer.
    property color cornerColor: "transparent"
    readonly property bool paintsCorners: cornerColor.a > 0

    // Without a corner colour the picture is drawn into a layer, which the mask cuts to the shape.
    NetworkImageWidget {
        id: picture
        objectName: "roundedPicture"
        anchors.fill: parent
        imageUrl: root.imageUrl
        fillMode: root.fillMode
        layer.enabled: !root.paintsCorners
        layer.effect: OpacityMask {
            maskSource: mask
        }
    }
    Rectangle {
        id: mask
        width: root.width
        height: root.height
        radius: root.radius
        visible: false
        layer.enabled: !root.paintsCorners
    }
    // A ring whose inner edge is the rounded outline, cut to the box: only the corners show.
    Item {
        anchors.fill: parent
        clip: true
        visible: root.paintsCorners && root.radius > 0
        Rectangle {
            anchors.fill: parent
            anchors.margins: -root.radius
            radius: 2 * root.radius
            color: "transparent"
            border.width: root.radius
            border.color: root.cornerColor
        }
    }
}
