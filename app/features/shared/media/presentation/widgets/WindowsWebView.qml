import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media

// A page section: the fallback player, 0.78 of the window's height, and under it the optional HTML
// description in a scrollable area (service HTML: its links open through the launcher).
Item {
    id: root
    objectName: "windowsWebView"

    required property string videoId
    property string description: ""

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

        ServiceHtmlText {
            id: descriptionText
            objectName: "windowsWebViewDescriptionText"
            width: descriptionArea.width
            html: root.description
            onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
        }
    }
}
