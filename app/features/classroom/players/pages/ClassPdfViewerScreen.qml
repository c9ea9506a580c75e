import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtWebEngine
import Zenvaro.Shared
import Zenvaro.Web
import Zenvaro.Classroom.Players

// One PDF of class notes: an inline page framing the online document viewer, a progress bar while
// it loads and a button that turns the document by 90 degrees.
Rectangle {
    id: screen
    objectName: "classPdfViewerScreen"

    required property string title
    required property string pdfUrl

    // The view once it has reported its first load; scripts go to it only from then on.
    property WebEngineView controller: null
    property real progress: 0
    property int angle: 0
    readonly property string pageHtml: ClassPlayers.pdfViewerPage(screen.pdfUrl)
    readonly property bool browserReady: WebViewAvailability.available

    function rotate() {
        angle = ClassPlayers.nextRotation(angle)
        if (controller)
            controller.runJavaScript(ClassPlayers.rotationScript(angle))
    }

    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
        onBack: Router.back()
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }

        // The process's browser environment, made now if this is the first page to need it.
        Loader {
            anchors.fill: parent
            active: screen.browserReady
            // qmllint disable unqualified
            sourceComponent: ClassWebView {
                id: view
                objectName: "classPdfView"
                Component.onCompleted: view.loadHtml(screen.pageHtml, "about:blank")
                onLoadingChanged: if (!screen.controller) screen.controller = view
                onLoadProgressChanged: screen.progress = view.loadProgress / 100
                // The viewer needs no device.
                onFeaturePermissionRequested: (securityOrigin, feature) => {
                    ClassPlayers.permissionAllowed(securityOrigin, String(feature), false)
                    view.grantFeaturePermission(securityOrigin, feature, false)
                }
            }
            // qmllint enable unqualified
        }

        ProgressBar {
            objectName: "classPdfProgress"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            visible: screen.browserReady && screen.progress < 1
            value: screen.progress
        }

        ZLabel {
            objectName: "classPdfNoBrowser"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: !screen.browserReady
            text: WebViewAvailability.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        RoundButton {
            objectName: "classPdfRotate"
            Accessible.name: "Rotate"
            Accessible.onPressAction: clicked()
            anchors { right: parent.right; top: parent.top; margins: 16 }
            width: 56
            height: 56
            icon.source: "qrc:/assets/icons/rotate_right.svg"
            icon.width: 24
            icon.height: 24
            icon.color: Theme.onPrimary
            Material.background: Theme.primary
            onClicked: screen.rotate()
        }
    }
}
