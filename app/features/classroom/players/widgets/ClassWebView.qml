pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zenvaro.Web
import Zenvaro.Classroom.Players

// The embedded browser of the notes viewer and the live class, in the process's one environment:
// media may play without a gesture and go full screen, scripts stay on, no inspector. Its context
// menu keeps the browser's entries (rebuilt from the view's actions) and adds "Special" (id 1),
// which logs the selected text and takes the focus from the page.
WebEngineView {
    id: view

    profile: WebViewEnvironment
    settings.playbackRequiresUserGesture: false
    settings.fullScreenSupportEnabled: true
    settings.javascriptEnabled: true

    onFullScreenRequested: (request) => request.accept()
    onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) => ClassPlayers.logPageLine("console: " + message)
    onContextMenuRequested: (request) => {
        request.accepted = true
        ClassPlayers.logPageLine("onShowContextMenu")
        menu.popup()
    }

    Menu {
        id: menu
        objectName: "webPageContextMenu"
        onClosed: ClassPlayers.logPageLine("onHideContextMenu")

        // The browser's own entries, rebuilt from its actions (Qt's view can't extend its own menu).
        Instantiator {
            model: [WebEngineView.Back, WebEngineView.Forward, WebEngineView.Reload, WebEngineView.Cut,
                    WebEngineView.Copy, WebEngineView.Paste, WebEngineView.SelectAll]
            delegate: MenuItem {
                id: entry
                required property int modelData
                readonly property WebEngineAction webAction: view.action(modelData)
                objectName: "webMenuAction_" + modelData
                text: webAction ? webAction.text : ""
                enabled: webAction ? webAction.enabled : false
                onTriggered: {
                    ClassPlayers.logPageLine("onContextMenuActionItemClicked: " + entry.modelData + " " + entry.text)
                    entry.webAction.trigger()
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
        MenuSeparator { }
        MenuItem {
            objectName: "webMenuSpecial"
            text: "Special"
            onTriggered: {
                ClassPlayers.logPageLine("onContextMenuActionItemClicked: 1 Special")
                view.runJavaScript("window.getSelection().toString()",
                                   (selected) => ClassPlayers.logPageLine("Special: selected text: " + selected))
                view.focus = false
            }
        }
    }
}
