// The payment gateway's web checkout in a modal dialog over the window: a close icon above a web
// view in the process-wide embedded-browser environment. The dialog only forwards the view's events
// to its session (C++), which decides where the view may go and when the transaction is over, and
// closes it; closing it by the icon or Esc cancels the transaction, unless the gateway has sent its
// answer to the callback already (then that answer counts, and the hidden view finishes the
// callback first). Where the embedded browser can't start, the dialog says so in place of the view,
// and closing it cancels.
import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zenvaro.Shared
import Zenvaro.Web
import Zenvaro.Payment

Popup {
    id: dialog
    objectName: "webCheckoutDialog"

    required property WebCheckoutSession session
    readonly property bool browserReady: WebViewAvailability.available

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width * 0.9, 960) : 800
    height: parent ? parent.height * 0.9 : 600
    padding: 0

    onClosed: dialog.session.dialogClosed()

    Connections {
        target: dialog.session
        function onRunScript(script) {
            const view = checkoutLoader.item as WebEngineView
            if (view)
                view.runJavaScript(script, dialog.session.scriptWorld)
        }
    }

    background: Rectangle {
        color: Theme.surface
        radius: 4
    }

    // The bar with the close icon and the web view fill the popup's content item.
    Item {
    id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 48

        ZIconButton {
            objectName: "webCheckoutClose"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "Close"
            iconSource: "qrc:/assets/icons/cancel.svg"
            onClicked: dialog.close()
        }
    }

    // Below the bar: the web view, or why there is none.
    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom

        Text {
            objectName: "webCheckoutNoBrowser"
            anchors.fill: parent
            anchors.margins: 24
            visible: !dialog.browserReady
            text: WebViewAvailability.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.onSurface
            font: Theme.bodyLarge
        }

        Loader {
            id: checkoutLoader
            anchors.fill: parent
            active: dialog.browserReady
            sourceComponent: WebEngineView {
                id: checkoutView
                objectName: "webCheckoutView"
                profile: WebViewEnvironment

                Component.onCompleted: {
                    // The reader runs in its own script world, out of reach of the pages' scripts.
                    const reader = WebEngine.script()
                    reader.name = "zenvaro-checkout-reader"
                    reader.sourceCode = dialog.session.readerScript
                    reader.injectionPoint = WebEngineScript.DocumentCreation
                    reader.worldId = dialog.session.scriptWorld
                    reader.runsOnSubFrames = true
                    checkoutView.userScripts.insert(reader)
                    checkoutView.loadHtml(dialog.session.pageHtml, "about:blank")
                }

                // The session keeps the main frame on the gateway's pages and the callback.
                onNavigationRequested: function (request) {
                    if (!dialog.session.navigationRequested(request.url, request.isMainFrame,
                                                            request.navigationType === WebEngineNavigationRequest.FormSubmittedNavigation))
                        request.reject()
                }
                onLoadingChanged: function (loadingInfo) {
                    if (loadingInfo.status !== WebEngineView.LoadStartedStatus)
                        dialog.session.loadFinished(loadingInfo.url, loadingInfo.status === WebEngineView.LoadSucceededStatus)
                }
                onJavaScriptConsoleMessage: function (level, message, lineNumber, sourceID) {
                    dialog.session.consoleMessage(message)
                }
            }
        }
    }
}
