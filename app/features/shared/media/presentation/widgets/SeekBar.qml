import QtQuick
import Zenvaro.Media

// The fallback player's seek bar: the track, the buffered part and the played part with its thumb.
// Pressing or dragging moves the thumb; the player seeks when the press ends. It is a Tab stop: Left
// and Right ask for a step back or forward (`stepped`), which the player's controls take as their
// ten seconds.
Item {
    id: bar

    property MpvController player
    readonly property bool dragging: area.pressed
    signal interacted()
    signal stepped(bool forward)

    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: "Seek bar"
    Keys.onLeftPressed: {
        bar.interacted()
        bar.stepped(false)
    }
    Keys.onRightPressed: {
        bar.interacted()
        bar.stepped(true)
    }

    readonly property real thumbSize: 12.8
    readonly property real trackHeight: 2.4
    readonly property real duration: player ? player.duration : 0
    readonly property real shownFraction: dragging ? area.fraction
                                                   : (duration > 0 ? Math.min(1, player.position / duration) : 0)
    readonly property real bufferedFraction: duration > 0 && player ? Math.min(1, player.bufferedPosition / duration) : 0

    height: thumbSize + 8

    Rectangle {
        id: track
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        height: bar.trackHeight
        color: Qt.rgba(1, 1, 1, 0.24)
    }
    Rectangle {
        objectName: "fallbackSeekBuffered"
        anchors { left: track.left; verticalCenter: track.verticalCenter }
        height: bar.trackHeight
        width: track.width * bar.bufferedFraction
        color: Qt.rgba(1, 1, 1, 0.24)
    }
    Rectangle {
        objectName: "fallbackSeekPlayed"
        anchors { left: track.left; verticalCenter: track.verticalCenter }
        height: bar.trackHeight
        width: track.width * bar.shownFraction
        color: "#FF0000"
    }
    Rectangle {
        x: track.width * bar.shownFraction - width / 2
        anchors.verticalCenter: track.verticalCenter
        width: bar.thumbSize
        height: bar.thumbSize
        radius: width / 2
        color: "#FF0000"
    }

    // Only the keyboard gives it the focus (a press on it does not).
    VideoFocusRing { visible: bar.activeFocus }

    MouseArea {
        id: area
        property real fraction: 0
        anchors.fill: parent
        preventStealing: true
        function follow(x) { fraction = Math.max(0, Math.min(1, x / Math.max(1, width))) }
        onPressed: (mouse) => { follow(mouse.x); bar.interacted() }
        onPositionChanged: (mouse) => { if (pressed) { follow(mouse.x); bar.interacted() } }
        onReleased: {
            if (bar.player && bar.duration > 0)
                bar.player.seek(fraction * bar.duration)
            bar.interacted()
        }
    }
}
