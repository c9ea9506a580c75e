import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zenvaro.Shared
import Zenvaro.Web
import Zenvaro.Classroom.Players

// The live class's page in the embedded browser. The address must pass the meeting policy before
// anything loads; the camera and microphone go only to pages and frames of the meeting hosts, and
// every other request of the page is refused. The page stays on the meeting hosts: a link, a
// redirect or a new window to any other address goes to the desktop's opener (UrlLauncher, which
// opens only what it allows), never into this view. Frames load over http(s) only.
Item {
    id: body
    objectName: "zoomClassBody"

    required property url url
    readonly property bool allowed: ClassPlayers.meetingUrlAllowed(body.url)
    // The process's browser environment, made now if it is the first page to need it.
    readonly property bool browserReady: body.allowed && WebViewAvailability.available
    property string currentUrl: ""
    property real progress: 0

    // While the meeting page has the keyboard, Esc is the page's (meeting pages use it themselves):
    // the window's back shortcut does not take it. Alt+Left and the mouse's back button still leave.
    // (Only a key whose focus lies inside this body reaches here.)
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape }

    // The view's handlers reach the body by its id: a bound component here would need the creation
    // context the router's page host does not keep.
    // qmllint disable unqualified
    Loader {
        id: loader
        anchors.fill: parent
        active: body.browserReady
        sourceComponent: ClassWebView {
            id: view
            objectName: "zoomClassView"
            url: body.url

            onUrlChanged: body.currentUrl = String(view.url)
            onLoadingChanged: body.currentUrl = String(view.url)
            onLoadProgressChanged: {
                body.progress = view.loadProgress / 100
                body.currentUrl = String(view.url)
            }
            onNavigationRequested: (request) => {
                const way = ClassPlayers.meetingNavigation(request.url, request.isMainFrame)
                if (way === ClassPlayers.LoadInView) {
                    request.accept()
                    return
                }
                request.reject()
                if (way === ClassPlayers.OpenOutside)
                    UrlLauncher.launch(String(request.url))
            }
            onNewWindowRequested: (request) => {
                const way = ClassPlayers.meetingNavigation(request.requestedUrl, true)
                if (way === ClassPlayers.LoadInView)
                    request.openIn(view)
                else if (way === ClassPlayers.OpenOutside)
                    UrlLauncher.launch(String(request.requestedUrl))
            }
            onFeaturePermissionRequested: (securityOrigin, feature) => {
                const capture = feature === WebEngineView.MediaAudioCapture
                                || feature === WebEngineView.MediaVideoCapture
                                || feature === WebEngineView.MediaAudioVideoCapture
                view.grantFeaturePermission(securityOrigin, feature,
                                       ClassPlayers.permissionAllowed(securityOrigin, String(feature), capture))
            }
        }
    }

    ProgressBar {
        objectName: "zoomClassProgress"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: body.browserReady && body.progress < 1
        value: body.progress
    }

    Text {
        objectName: "zoomClassRefused"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !body.allowed
        text: "Unable to start meeting. Please contact Admin."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 16
    }

    Text {
        objectName: "zoomClassNoBrowser"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.centerIn: parent
        width: parent.width - 48
        visible: body.allowed && !body.browserReady
        text: WebViewAvailability.message
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 16
    }
}
