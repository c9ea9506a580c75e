// One video of a topic: its picture, title and description, and a row of three controls (download,
// play, PDF). Whether the video is stored in the video cache is asked after the first frame and again
// when a download dialog closes; each tap decides afresh where it leads.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Item {
    id: card

    enum CacheState { CachePending, Cached, NotCached }

    required property TopicsVidioBloc bloc
    // One map of TopicsVidioBloc.videos.
    required property var video

    property int isCached: ContentWidget.CachePending

    readonly property real unit: SizeConfig.unit
    readonly property string title: card.video.title
    readonly property string address: card.video.video
    readonly property string pdfAddress: card.video.pdf
    readonly property string hostingLink: card.video.youtubeLink
    readonly property bool isZoom: card.video.urlType === "Zoom"
    readonly property bool isYoutube: card.video.isYoutube
    readonly property bool showsDownload: !card.isYoutube && !card.isZoom && card.isCached !== ContentWidget.Cached

    implicitHeight: box.height + card.unit

    function lookUp() {
        if (card.address !== "")
            card.isCached = card.bloc.getFileFromUrl(card.address) !== "" ? ContentWidget.Cached
                                                                        : ContentWidget.NotCached
    }

    function checkPermissions(): bool {
        const refused = card.bloc.refusedPermissions()
        for (let i = 0; i < refused; ++i)
            SnackBarUtil.showError("Please provide all the permissions to continue.")
        return refused === 0
    }

    function play() {
        if (card.isZoom) {
            if (card.address !== "" && card.bloc.isUriReference(card.address) && card.bloc.isMeetingVideo(card.address)) {
                if (card.checkPermissions())
                    Router.push("zoom-class", { sessionUrl: card.address }, null)
            } else {
                SnackBarUtil.showError("Class not available as of now.")
            }
            return
        }
        if (card.isYoutube) {
            if (card.hostingLink !== "" && card.bloc.isUriReference(card.hostingLink))
                Router.push("class-youtube-player", { title: card.title, videoUrl: card.hostingLink }, null)
            else
                SnackBarUtil.showError("Class not available to play.")
            return
        }
        if (card.address === "" || !card.bloc.isUriReference(card.address)) {
            SnackBarUtil.showError("Class not available to play.")
            return
        }
        const path = card.bloc.getFileFromUrl(card.address)
        if (path !== "")
            Router.push("class-video-player", { title: card.title, videoUrl: path, type: "file" }, null)
        else if (card.bloc.isNetworkVideo(card.address))
            Router.push("class-video-player", { title: card.title, videoUrl: card.address, type: "network" }, null)
        else
            SnackBarUtil.showError("Class not available to play.")
    }

    function download() {
        if (card.isYoutube || card.address === "" || !card.bloc.isUriReference(card.address)) {
            SnackBarUtil.showError("Unable to download this class. Please view online.")
            return
        }
        card.bloc.getLocalVideoPath(card.address)
        dialog.open()
    }

    function openPdf() {
        if (card.pdfAddress !== "" && card.bloc.isUriReference(card.pdfAddress))
            Router.push("class-pdf-viewer", { title: card.title, pdfUrl: card.pdfAddress }, null)
        else
            SnackBarUtil.showError("Pdf not available to view. Please contact Support.")
    }

    RoundedBox {
        id: box
        x: card.unit
        y: 0.5 * card.unit
        width: card.width - 2 * card.unit
        height: column.implicitHeight + 2 * card.unit
        radius: card.unit
        color: Theme.surface
        border.color: Theme.outlineVariant

        Column {
            id: column
            x: card.unit
            y: card.unit
            width: parent.width - 2 * card.unit
            spacing: card.unit

            Row {
                width: parent.width
                spacing: card.unit

                Rectangle {
                    width: 10 * card.unit
                    height: 6.5 * card.unit
                    radius: 0.5 * card.unit
                    color: "#62CFF4"
                    clip: true
                    NetworkImageWidget {
                        anchors.fill: parent
                        imageUrl: card.video.image
                        fillMode: Image.PreserveAspectCrop
                    }
                }

                Column {
                    width: parent.width - 11 * card.unit
                    spacing: 0.4 * card.unit
                    ZLabel {
                        objectName: card.objectName + "Title"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: card.title
                        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                        weight: Font.Bold, letterSpacing: Theme.bodyMedium.letterSpacing })
                    }
                    ZLabel {
                        objectName: card.objectName + "Description"
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        text: card.video.description
                        font: Theme.bodySmall
                    }
                }
            }

            // Three places spread over the width.
            Item {
                width: parent.width
                height: Math.max(downloadButton.implicitHeight, playButton.implicitHeight)

                ButtonWidget {
                    id: downloadButton
                    objectName: card.objectName + "Download"
                    anchors.left: parent.left
                    visible: card.showsDownload
                    label: "download"
                    iconPath: "qrc:/assets/icons/download.svg"
                    pressAction: card.download
                }
                ButtonWidget {
                    id: playButton
                    objectName: card.objectName + "Play"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: card.isCached === ContentWidget.Cached ? "Play Offline" : "Play Online"
                    highlight: card.isCached === ContentWidget.Cached
                    iconPath: "qrc:/assets/icons/play.svg"
                    pressAction: card.play
                }
                ButtonWidget {
                    objectName: card.objectName + "Pdf"
                    anchors.right: parent.right
                    visible: card.pdfAddress !== ""
                    label: "View PDF"
                    pressAction: card.openPdf
                }
            }
        }
    }

    VideoLoadingDialog {
        id: dialog
        objectName: card.objectName + "Dialog"
        bloc: card.bloc
        address: card.address
        onDone: function(result) {
            card.isCached = result ? ContentWidget.Cached : ContentWidget.NotCached
        }
        onFailed: SnackBarUtil.showError("Unable to download this class. Please view online.")
    }

    // After the first frame.
    Timer {
        id: lookUpTimer
        interval: 0
        onTriggered: card.lookUp()
    }

    Component.onCompleted: lookUpTimer.start()
    // The list reuses a card for another video: its stored state is asked afresh.
    onAddressChanged: {
        card.isCached = ContentWidget.CachePending
        lookUpTimer.restart()
    }
}
