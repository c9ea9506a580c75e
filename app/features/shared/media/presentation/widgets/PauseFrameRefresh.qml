import QtQuick
import Zenvaro.Media

// The embedded player leaves a stale frame when it pauses: on a change from playing or buffering to
// paused, seek to the current time once, which redraws it.
Item {
    id: refresh

    required property YoutubeIframeController controller
    property int lastState: -99 // unknown

    Connections {
        target: refresh.controller
        function onValue(playerState: int, errorCode: int) {
            if ((refresh.lastState === 1 || refresh.lastState === 3) && playerState === 2)
                refresh.controller.seekTo(refresh.controller.currentTime)
            refresh.lastState = playerState
        }
    }
}
