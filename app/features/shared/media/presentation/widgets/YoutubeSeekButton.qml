import QtQuick
import QtQuick.Controls
import Zenvaro.Media

// A round ten-second seek over the iframe player: back or forward within the video.
RoundButton {
    id: button

    required property YoutubeIframeController controller
    required property bool forward

    width: 40
    height: 40
    padding: 7
    display: AbstractButton.IconOnly
    icon.source: forward ? "qrc:/assets/icons/forward_10.svg" : "qrc:/assets/icons/replay_10.svg"
    icon.width: 26
    icon.height: 26
    icon.color: "white"
    Accessible.name: forward ? "Forward 10 seconds" : "Back 10 seconds"
    Accessible.onPressAction: clicked()
    background: Rectangle {
        radius: width / 2
        color: button.down ? Qt.rgba(0, 0, 0, 0.6) : Qt.rgba(0, 0, 0, 0.38)
    }
    onClicked: button.controller.skip(button.forward)
}
