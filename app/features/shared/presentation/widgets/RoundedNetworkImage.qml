// A NetworkImageWidget with rounded corners (a circle when the radius is half its size). The loaded
// picture is drawn by one shader pass straight from the image's texture: no offscreen layers, which
// on a dashboard full of cards cost a frame buffer each. The logo shown while loading, after a
// failure or without an address keeps its plain corners.
import QtQuick
import Zenvaro.Shared

Item {
    id: root

    property string imageUrl: ""
    property int fillMode: Image.Stretch
    property real radius: 0
    readonly property alias loaded: picture.loaded
    readonly property alias loading: picture.loading

    NetworkImageWidget {
        id: picture
        objectName: "roundedPicture"
        anchors.fill: parent
        imageUrl: root.imageUrl
        fillMode: root.fillMode
        drawsPicture: false
    }

    ShaderEffect {
        id: corners
        objectName: "roundedCorners"
        anchors.fill: parent
        visible: picture.loaded && width > 0 && height > 0

        readonly property Image image: picture.picture
        readonly property size shown: {
            // The size the image's fill mode gives the picture inside the box.
            const w = image.implicitWidth
            const h = image.implicitHeight
            if (w <= 0 || h <= 0)
                return Qt.size(width, height)
            switch (image.fillMode) {
            case Image.PreserveAspectFit: {
                const s = Math.min(width / w, height / h)
                return Qt.size(w * s, h * s)
            }
            case Image.PreserveAspectCrop: {
                const s = Math.max(width / w, height / h)
                return Qt.size(w * s, h * s)
            }
            case Image.Pad:
                return Qt.size(w, h)
            default:
                return Qt.size(width, height)
            }
        }

        property variant source: image
        property size boxSize: Qt.size(width, height)
        property real cornerRadius: Math.max(0, Math.min(root.radius, width / 2, height / 2))
        // Centred, as Image aligns by default.
        property rect uvRect: {
            const sx = shown.width > 0 ? width / shown.width : 1
            const sy = shown.height > 0 ? height / shown.height : 1
            return Qt.rect(0.5 - sx / 2, 0.5 - sy / 2, sx, sy)
        }
        fragmentShader: "qrc:/qt/qml/Zenvaro/Shared/presentation/shaders/rounded_image.frag.qsb"
    }
}
