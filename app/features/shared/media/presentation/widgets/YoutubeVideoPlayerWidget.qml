import QtQuick
import QtWebEngine
import Zenvaro.Shared
import Zenvaro.Web
import Zenvaro.Media

// A video of the video-hosting service in the service's own iframe player, in the embedded browser,
// with a row of ten-second seeks over it; on any error the player reports (the script can't be
// loaded, the video is blocked) it gives way to YoutubeEmbedBlockedFallback. No screen of the
// desktop client reaches it. The lifecycle pauses a playing video when the application loses the
// focus and resumes only what it paused.
Rectangle {
    id: root
    objectName: "youtubeVideoPlayerWidget"

    required property string videoId
    // The player script's address (tests give a stub of their own).
    property url playerScriptUrl: "https://www.youtube.com/iframe_api"
    signal fullScreenToggled(bool fullScreen)

    readonly property YoutubeIframeController controller: iframeController
    readonly property bool failed: iframeController.errorCode !== 0
    property bool pausedByLifecycle: false

    width: SizeConfig.screenWidth
    height: Math.min(width * 9 / 16, SizeConfig.screenHeight * 0.85)
    color: Theme.onPrimary

    YoutubeIframeController {
        id: iframeController
        videoId: root.videoId
    }
    Component.onDestruction: iframeController.close()

    function applicationStateChanged(state: int) {
        if (state === Qt.ApplicationActive) {
            if (pausedByLifecycle) {
                pausedByLifecycle = false
                iframeController.play()
            }
        } else if (iframeController.playerState === 1 || iframeController.playerState === 3) {
            pausedByLifecycle = true
            iframeController.pause()
        }
    }
    Connections {
        target: Application
        function onStateChanged() { root.applicationStateChanged(Application.state) }
    }

    Rectangle {
        anchors.fill: area
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        color: Theme.shadow
        opacity: 0.25
    }

    Item {
        id: area
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * 16 / 9)
        height: width * 9 / 16

        WebEngineView {
            id: view
            objectName: "youtubeIframeView"
            anchors.fill: parent
            visible: !root.failed
            profile: WebViewEnvironment
            settings.playbackRequiresUserGesture: false
            settings.fullScreenSupportEnabled: true
            Component.onCompleted: {
                iframeController.view = view
                view.loadHtml(YoutubeIframePage.html(root.videoId, root.playerScriptUrl, iframeController.nonce),
                              YoutubeIframePage.baseUrl(root.playerScriptUrl))
            }
            onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) => iframeController.handle(message)
            onFullScreenRequested: (request) => {
                request.accept()
                root.fullScreenToggled(request.toggleOn)
            }
        }

        PauseFrameRefresh {
            controller: iframeController
        }

        Loader {
            anchors.fill: parent
            active: root.failed
            // qmllint disable unqualified
            sourceComponent: YoutubeEmbedBlockedFallback {
                videoId: root.videoId
            }
        }

        // The seek row shows on hover and fades out 3 s after the last movement.
        HoverHandler {
            id: hover
            onPointChanged: if (hovered) { seekRow.shown = true; hideTimer.restart() }
            onHoveredChanged: if (hovered) { seekRow.shown = true; hideTimer.restart() }
        }
        Timer {
            id: hideTimer
            interval: 3000
            onTriggered: seekRow.shown = false
        }
        Row {
            id: seekRow
            objectName: "youtubeSeekRow"
            property bool shown: false
            anchors.centerIn: parent
            spacing: 88
            visible: !root.failed && opacity > 0
            opacity: shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }

            YoutubeSeekButton {
                objectName: "youtubeSeekBack"
                controller: iframeController
                forward: false
            }
            YoutubeSeekButton {
                objectName: "youtubeSeekForward"
                controller: iframeController
                forward: true
            }
        }
    }
}
