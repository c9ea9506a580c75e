import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media

// A page section: the fallback player, 0.78 of the window's height, and under it the optional HTML
// description in a scrollable area. Its links open through the launcher.
Item {
    id: root
    objectName: "windowsWebView"

    required property string videoId
    property string description: ""

    // Opens a tapped link when the launcher allows it; every tap counts as handled.
    function openLink(link) {
        let failed = false
        try {
            if (Launcher.canLaunch(link))
                failed = !Launcher.launch(link)
        } catch (e) {
            failed = true
        }
        if (failed)
            SnackBarUtil.showError("Unable to launch url.")
    }

    Item {
        id: playerBox
        objectName: "windowsWebViewPlayer"
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: SizeConfig.screenHeight * 0.78

        YoutubeEmbedBlockedFallback {
            anchors.fill: parent
            videoId: root.videoId
        }
    }

    Flickable {
        id: descriptionArea
        objectName: "windowsWebViewDescription"
        visible: root.description !== ""
        anchors {
            top: playerBox.bottom
            topMargin: SizeConfig.unit
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        clip: true
        contentWidth: width
        contentHeight: descriptionText.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Text {
            id: descriptionText
            objectName: "windowsWebViewDescriptionText"
            width: descriptionArea.width
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            // Images are taken out: the description must not make the client fetch anything.
            text: root.description !== "" ? MediaHtml.withoutImages(root.description) : ""
            onLinkActivated: (link) => root.openLink(link)

            HoverHandler {
                cursorShape: descriptionText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
