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

        // Space and the media keys play or pause, F toggles full screen, Esc leaves it (before the
        // window's back shortcut sees it).
        Keys.onShortcutOverride: (event) => { event.accepted = playerArea.fullScreen && event.key === Qt.Key_Escape }
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_Space:
            case Qt.Key_MediaPlay:
            case Qt.Key_MediaPause:
            case Qt.Key_MediaTogglePlayPause:
                controls.togglePlay()
                break
            case Qt.Key_F:
                mpv.fullScreen = !mpv.fullScreen
                break
            case Qt.Key_Escape:
                if (!playerArea.fullScreen)
                    return
                mpv.fullScreen = false
                break
            default:
                return
            }
            event.accepted = true
        }

        property int windowedVisibility: Window.Windowed
        onFullScreenChanged: {
            const window = body.Window.window
            if (!window)
                return
            if (fullScreen) {
                windowedVisibility = window.visibility
                window.showFullScreen()
            } else {
                window.visibility = windowedVisibility === Window.FullScreen ? Window.Windowed : windowedVisibility
            }
            forceActiveFocus()
        }
    }
}
