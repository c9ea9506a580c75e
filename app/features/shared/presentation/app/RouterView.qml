// Shows the router's stack: keeps the pages that stay, removes the rest and adds the new ones, with
// the style's own page transitions. Each page's screen is built when the page is first shown.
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
        shownIds = pages.map(p => p.pageId)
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

    Component.onCompleted: sync()
}
