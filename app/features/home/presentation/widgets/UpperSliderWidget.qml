// The top carousel of the dashboard: the slides of "top_slider", auto-playing, with page dots under
// it. A slide whose link is a video of the video-hosting service plays it in a dialog.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media
import Zenvaro.Home

Column {
    id: root
    objectName: "upperSlider"

    required property HomeBloc bloc
    // False while the root page is covered: the carousel stands still.
    property bool active: true
    readonly property SliderListModel slides: bloc.topSlider
    readonly property real unit: SizeConfig.unit
    readonly property alias videoDialog: videoDialog

    function openVideo(videoId: string) {
        videoDialog.videoId = videoId
        videoDialog.open()
    }

    spacing: unit

    CarouselSlider {
        id: carousel
        objectName: "upperSliderCarousel"
        width: root.width
        height: 80 * root.unit
        count: root.slides.count
        viewportFraction: 0.9
        enlargeFactor: 0.2
        autoPlay: true
        autoPlayInterval: 8000
        moveDuration: 800
        initialIndex: root.bloc.upperSliderIndex
        active: root.active
        suspended: videoDialog.visible
        onPageChanged: (index) => root.bloc.upperSliderIndexChange(index)

        model: root.slides
        accessibleNameRole: "title"
        pressableRole: "videoId"
        onItemTapped: (index) => {
            const videoId = root.slides.get(index).videoId ?? ""
            if (videoId !== "")
                root.openVideo(videoId)
        }

        delegate: Item {
            id: slide
            property int itemIndex: 0
            property var itemData: ({})

            objectName: "upperSlide" + itemIndex

            RoundedNetworkImage {
                anchors.fill: parent
                imageUrl: slide.itemData.url ?? ""
                fillMode: Image.Stretch
                radius: 2 * SizeConfig.unit
                // The slides lie on the page's colour, with room between them for the ring that cuts
                // their corners: drawn opaque, with no shader of their own.
                backdrop: Theme.background
            }
            PlayButton {
                objectName: "upperSlidePlay"
                anchors.fill: parent
                visible: slide.itemData.showsPlay === true
            }
        }
    }

    CarouselDots {
        objectName: "upperSliderDots"
        namePrefix: "upperSliderDot"
        dotCount: root.slides.count
        currentIndex: root.bloc.upperSliderIndex
        onDotTapped: (index) => carousel.animateToIndex(index)
    }

    // Closed by its own close icon (which has the keyboard when it opens) or Esc, as every dialog is;
    // a tap outside it leaves it open. The player exists only while the dialog is open.
    Dialog {
        id: videoDialog
        objectName: "upperSliderVideoDialog"
        property string videoId: ""
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        topPadding: 0
        bottomPadding: 0
        background: Item {}

        onAboutToShow: videoContent.setSource("qrc:/qt/qml/Zenvaro/Media/WindowsAnimatedVideoDialogWidget.qml",
                                              { videoId: videoDialog.videoId })
        onClosed: videoContent.source = ""

        Loader {
            id: videoContent
            focus: true
            onLoaded: (item as WindowsAnimatedVideoDialogWidget).closeRequested.connect(videoDialog.close)
        }
    }
}
