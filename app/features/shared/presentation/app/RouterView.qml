// Shows the router's stack: keeps the pages that stay, removes the rest and adds the new ones, with
// the style's own page transitions. Each page's screen is built when the page is first shown.
// Desktop back: Esc, Alt+Left and the mouse's back button run the current page's back action
// (Router.back(), see BackAction), wherever the focus is in the window; a popup that closes on Esc
// takes Esc first, and an item that claims a key by accepting its shortcut override keeps it.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

StackView {
    id: view
    objectName: "routerView"

    property var shownIds: []

    function hostsFrom(pages, first) {
        const hosts = []
        for (let i = first; i < pages.length; ++i)
            hosts.push(hostComponent.createObject(view, { page: pages[i] }))
        return hosts
    }

    function sync() {
        const pages = Router.pages
        let kept = 0
        while (kept < shownIds.length && kept < pages.length && shownIds[kept] === pages[kept].pageId)
            ++kept
        const hosts = hostsFrom(pages, kept)
        if (kept === shownIds.length) {
            if (hosts.length > 0)
                view.push(hosts)
        } else if (kept === 0) {
            view.replace(null, hosts)
        } else if (hosts.length === 0) {
            view.pop(view.get(kept - 1))
        } else {
            view.replace(view.get(kept), hosts)
        }
        const ids = []
        for (let i = 0; i < pages.length; ++i)
            ids.push(pages[i].pageId)
        shownIds = ids
    }

    Component {
        id: hostComponent
        RoutePageHost {
            // Hosts are made here, so they are destroyed here once the view lets them go.
            StackView.onRemoved: destroy()
        }
    }

    Connections {
        target: Router
        function onStackChanged() { view.sync() }
    }

    Shortcut {
        objectName: "routerBackShortcut"
        sequences: ["Esc", "Alt+Left"]
        context: Qt.WindowShortcut
        onActivated: Router.back()
    }

    // Over the pages, so that no page keeps the back button; every other button passes through.
    MouseArea {
        objectName: "routerBackButtonArea"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onClicked: Router.back()
    }

    Component.onCompleted: sync()
}
