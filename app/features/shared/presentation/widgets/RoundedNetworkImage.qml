// A NetworkImageWidget with rounded corners (a circle when the radius is half its size). The loaded
// picture is drawn by one shader pass straight from the image's texture: no offscreen layers, which
// on a dashboard full of cards cost a frame buffer each. The logo shown while loading, after a
// failure or without an address keeps its plain corners.
//
// On a known plain colour (`backdrop`, opaque) the picture is drawn as it is and its corners are cut
// by a ring of that colour laid around it instead: the picture then goes with the opaque drawing,
// and only the thin ring is blended, which on a software rasteriser is much less work per frame.
// The ring reaches a few pixels beyond the box, so the box needs that much of the backdrop (or a
// clip) around it.
import QtQuick
import Zenvaro.Shared

Item {
    id: root

    property string imageUrl: ""
    property int fillMode: Image.Stretch
    property real radius: 0
    property color backdrop: "transparent"
    readonly property alias loaded: picture.loaded
    readonly property bool cutByRing: backdrop.a >= 1 && radius > 0

    NetworkImageWidget {
        id: picture
        objectName: "roundedPicture"
        anchors.fill: parent
        imageUrl: root.imageUrl
        fillMode: root.fillMode
        drawsPicture: root.cutByRing
    }

    RoundedBox {
        id: ring
        objectName: "roundedRing"
        // Wide enough to cover the corner beyond the arc (the radius times the square root of two,
        // less the radius) with a pixel to spare.
        readonly property real cornerRadius: Math.max(0, Math.min(root.radius, root.width / 2, root.height / 2))
        readonly property real ringWidth: Math.ceil(cornerRadius * (Math.SQRT2 - 1)) + 1
        visible: root.cutByRing && picture.loaded && root.width > 0 && root.height > 0
        x: -ringWidth
        y: -ringWidth
        width: root.width + 2 * ringWidth
        height: root.height + 2 * ringWidth
        radius: cornerRadius + ringWidth
        color: "transparent"
        border.width: ringWidth
        border.color: root.backdrop
    }

    ShaderEffect {
        id: corners
        objectName: "roundedCorners"
        anchors.fill: parent
        visible: !root.cutByRing && picture.loaded && width > 0 && height > 0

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
