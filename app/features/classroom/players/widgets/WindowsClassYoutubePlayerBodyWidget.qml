import QtQuick
import Zenvaro.Media

// The hosted class's body: the shared player, which resolves and plays the video itself.
Item {
    id: body
    objectName: "classYoutubeBody"

    required property string videoId

    YoutubeEmbedBlockedFallback {
        anchors.fill: parent
        videoId: body.videoId
    }
}
