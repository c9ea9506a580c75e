import QtQuick
import Zenvaro.Media
import Zenvaro.Classroom.Players

// Plays one recorded class in the media engine, from the service's address or from a file of the
// video cache, with the player's desktop controls. The player lives as long as this body: closing
// the screen stops the sound and releases the engine.
Item {
    id: body
    objectName: "videoPlayerBody"

    required property string videoUrl
    required property string type
    readonly property MpvController player: mpv

    MpvController {
        id: mpv
        objectName: "classVideoController"
        // A video that can't be opened shows no message: the view stays black, the controls stay.
        onEndOfFile: (errorText) => { if (errorText.length > 0) ClassPlayers.logPlaybackError(errorText) }
    }
    Component.onCompleted: mpv.open(ClassPlayers.playbackSource(body.videoUrl, body.type))

    // Space and the media keys play or pause, F toggles full screen: wherever the focus is, while
    // this player is on screen.
    Shortcut {
        sequences: ["Space", "Media Play", "Media Pause", "Toggle Media Play/Pause"]
        enabled: body.visible
        onActivated: controls.togglePlay()
    }
    Shortcut {
        sequence: "F"
        enabled: body.visible
        onActivated: mpv.fullScreen = !mpv.fullScreen
    }
    Component.onDestruction: mpv.pause()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // In full screen the view moves to the window's top level.
    FocusScope {
        id: playerArea
        objectName: "classVideoArea"
        readonly property bool fullScreen: mpv.fullScreen
        parent: fullScreen && body.Window.window ? body.Window.window.contentItem : body
        anchors.fill: parent
        z: fullScreen ? 1000 : 0
        focus: true

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        MpvVideoItem {
            objectName: "classVideoItem"
            anchors.fill: parent
            controller: mpv
        }
        RecordedPlayerControls {
            id: controls
            anchors.fill: parent
            player: mpv
        }

        // Esc leaves full screen before the window's back shortcut sees it (the view has the focus
        // in full screen).
        Keys.onShortcutOverride: (event) => { event.accepted = playerArea.fullScreen && event.key === Qt.Key_Escape }
        Keys.onEscapePressed: mpv.fullScreen = false

        // Back, a replace or a go ends full screen at once; the window gets its own state back (also
        // when the player goes away in full screen).
        WindowFullScreen {
            item: body
            active: playerArea.fullScreen
            onPageLeft: mpv.fullScreen = false
        }
        // Once the view has moved to its new parent (a move drops the focus).
        onFullScreenChanged: Qt.callLater(playerArea.forceActiveFocus)
    }
}
