// An image from the network through the general file cache, with the logo while it loads, when it
// fails and when no address is given. Only http and https addresses are fetched.
import QtQuick
import Zenvaro.Shared

Item {
    id: root

    property string imageUrl: ""
    // How the image fills its box (an Image.fillMode); -1 when none is given.
    property int fillMode: -1

    readonly property bool given: ImageSource.isGiven(imageUrl)
    readonly property url networkSource: given ? ImageSource.networkSource(imageUrl) : ""
    readonly property bool loaded: given && image.status === Image.Ready
    readonly property bool failed: given && (String(networkSource) === "" || image.status === Image.Error)
    readonly property bool loading: given && !loaded && !failed
    // The loaded image, for a view that draws it itself (with drawsPicture false).
    readonly property alias picture: image
    property bool drawsPicture: true

    implicitWidth: loaded ? image.implicitWidth : logo.implicitWidth
    implicitHeight: loaded ? image.implicitHeight : logo.implicitHeight

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        visible: root.loaded && root.drawsPicture
        source: root.networkSource
        asynchronous: true
        cache: true
        // Without a fit the image keeps its own size unless it is larger than the box.
        fillMode: root.fillMode >= 0 ? root.fillMode
                : (implicitWidth <= width && implicitHeight <= height) ? Image.Pad : Image.PreserveAspectFit
    }

    // No address: the logo fills the box with the given fit ("contain" when none is given).
    Image {
        objectName: "networkImageLogo"
        anchors.fill: parent
        visible: !root.given
        source: "qrc:/assets/logo/logo.webp"
        fillMode: root.fillMode >= 0 ? root.fillMode : Image.PreserveAspectFit
    }

    // While loading and after a failure: the logo centred, at most the size of the box.
    Image {
        id: logo
        objectName: "networkImagePlaceholder"
        anchors.centerIn: parent
        width: Math.min(root.width, implicitWidth)
        height: Math.min(root.height, implicitHeight)
        visible: root.loading || root.failed
        source: "qrc:/assets/logo/logo.webp"
        fillMode: Image.PreserveAspectFit

        NumberAnimation on opacity {
            id: fadeIn
            from: 0
            to: 1
            duration: 500
            running: false
        }
    }

    onLoadingChanged: if (loading) fadeIn.restart()
    Component.onCompleted: if (loading) fadeIn.restart()
}
