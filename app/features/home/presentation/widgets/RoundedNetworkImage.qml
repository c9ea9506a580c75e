// A NetworkImageWidget clipped to rounded corners (a circle when the radius is half its size).
import QtQuick
import Qt5Compat.GraphicalEffects
import Zenvaro.Shared

Item {
    id: root

    property string imageUrl: ""
    property int fillMode: Image.Stretch
    property real radius: 0

    NetworkImageWidget {
        id: picture
        objectName: "roundedPicture"
        anchors.fill: parent
        imageUrl: root.imageUrl
        fillMode: root.fillMode
        visible: false
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: mask
    }
}
