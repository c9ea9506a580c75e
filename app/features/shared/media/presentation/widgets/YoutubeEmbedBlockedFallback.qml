import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Media

// Plays a video of the video-hosting service in the media engine with our own controls: resolving
// (a spinner), unavailable (the error text) or playing. Fills the space its parent gives it.
Item {
    id: root
    objectName: "youtubeEmbedBlockedFallback"

    required property string videoId
    readonly property alias bloc: bloc

    YoutubeFallbackBloc {
        id: bloc
        objectName: "youtubeFallbackBloc"
        videoId: root.videoId
    }
    Component.onDestruction: bloc.close()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // The playing view. It exists from the start, under the others, so that its render context is
    // ready by the time the stream opens. In full screen it moves to the window's top level.
    FocusScope {
        id: playerArea
        objectName: "fallbackPlayerArea"
        readonly property bool fullScreen: bloc.player ? bloc.player.fullScreen : false
        parent: fullScreen && root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: fullScreen ? 1000 : 0
        focus: fullScreen

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        MpvVideoItem {
            id: video
            objectName: "fallbackVideo"
            anchors.fill: parent
            controller: bloc.player
        }
        YoutubeFallbackControls {
            anchors.fill: parent
            bloc: bloc
            visible: bloc.kind === YoutubeFallbackBloc.FallbackPlaying && bloc.player !== null
        }
        // In full screen Esc leaves full screen; the window's back shortcut must not take it. Out of
        // full screen it goes on to what holds the player (a dialog closes on it).
        Keys.onShortcutOverride: (event) => { event.accepted = fullScreen && event.key === Qt.Key_Escape }
        Keys.onEscapePressed: (event) => {
            if (fullScreen && bloc.player)
                bloc.player.fullScreen = false
            else
                event.accepted = false
        }

        // Back, a replace or a go ends full screen at once; the window gets its own state back (also
        // when the player goes away in full screen).
        WindowFullScreen {
            item: root
            active: playerArea.fullScreen
            onPageLeft: if (root.bloc.player) root.bloc.player.fullScreen = false
        }
        // Once the view has moved to its new parent (a move drops the focus): in full screen it
        // takes the keys; back in its place it keeps them there (in a dialog, so that Esc reaches
        // the dialog again).
        onFullScreenChanged: Qt.callLater(playerArea.forceActiveFocus)
    }

    Rectangle {
        objectName: "fallbackLoading"
        anchors.fill: parent
        visible: bloc.kind === YoutubeFallbackBloc.FallbackLoading
        color: "black"

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
            Material.accent: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Rectangle {
        objectName: "fallbackError"
        anchors.fill: parent
        visible: bloc.kind === YoutubeFallbackBloc.FallbackError
        color: "black"

        Text {
            objectName: "fallbackErrorText"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.fill: parent
            anchors.margins: 24
            text: "This video isn't available right now."
            color: "white"
            font.pixelSize: 16
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
