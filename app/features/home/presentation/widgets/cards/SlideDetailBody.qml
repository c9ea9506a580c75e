pragma ComponentBehavior: Bound
// The detail of a success mantra or help topic. A link of the video-hosting service gives the
// player with the description under it; any other item the picture (20 units high in its
// proportions, at most the page's width), a divider and the description as service HTML. A link in
// the description that can't be opened shows "Unable to launch url.".
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media
import Zenvaro.Home

Item {
    id: body

    // A Slider (the route's extra).
    required property var slide
    readonly property var fields: HomeCardRules.slideFields(slide)
    readonly property bool isVideo: fields.videoId !== ""
    readonly property real unit: SizeConfig.unit

    // The player is loaded by address with its values: an inline component of this file would be
    // bound to a creation context the page's host does not keep.
    Loader {
        id: player
        anchors.fill: parent
        function load() {
            if (body.isVideo)
                setSource("qrc:/qt/qml/Zenvaro/Media/WindowsWebView.qml",
                          { "videoId": body.fields.videoId, "description": body.fields.description })
            else
                source = ""
        }
        Component.onCompleted: load()
        Connections {
            target: body
            function onFieldsChanged() { player.load() }
        }
    }

    Flickable {
        id: scroller
        objectName: "slideDetailScroller"
        KeyScroll.enabled: true
        visible: !body.isVideo
        anchors.fill: parent
        anchors.margins: body.unit
        clip: true
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width

            NetworkImageWidget {
                id: picture
                objectName: "slideDetailPicture"
                readonly property real ratio: implicitHeight > 0 ? implicitWidth / implicitHeight : 1
                height: 20 * body.unit
                width: Math.min(column.width, height * ratio)
                imageUrl: body.fields.url
                fillMode: Image.Stretch
            }
            Rectangle {
                objectName: "slideDetailDivider"
                width: column.width
                height: 1
                color: Theme.outlineVariant
            }
            Item { width: 1; height: body.unit }
            ServiceHtmlText {
                objectName: "slideDetailDescription"
                width: column.width
                html: body.fields.description
                font: Theme.bodyMedium
                color: Theme.onSurface
                onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
            }
        }
    }
}
