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

    // The picture is drawn into a layer, which the mask then cuts to the rounded shape.
    NetworkImageWidget {
        id: picture
        objectName: "roundedPicture"
        anchors.fill: parent
        imageUrl: root.imageUrl
        fillMode: root.fillMode
        layer.enabled: true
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
        layer.enabled: true
    }
}
