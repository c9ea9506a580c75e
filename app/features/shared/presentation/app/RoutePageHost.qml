// One page of the router's stack: builds the route's screen with its query values, extra object and
// state holder, and holds the page until the screen is gone. A page that can't be shown gets the
// error page; why is in the error log, never on screen.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Item {
    id: host

    property RoutePage page: null
    property Item screen: null
    property bool failed: false

    objectName: page ? "routePage:" + page.name : "routePage"

    property bool built: false

    // The screen (and so the page's state holder) is made when the page is first shown. Its initial
    // properties are set at creation, so a screen declares them `required`.
    function build() {
        if (built || !page)
            return
        built = true
        if (page.isError) {
            failed = true // the router logged the reason
            return
        }
        const component = Qt.createComponent(page.component)
        if (component.status !== Component.Ready) {
            Router.reportScreenError(page.name, component.errorString())
            failed = true
            return
        }
        const made = component.createObject(host, page.screenProperties()) as Item
        if (!made) {
            Router.reportScreenError(page.name, component.errorString())
            failed = true
            return
        }
        made.anchors.fill = host
        screen = made
        page.screen = made
    }

    Component.onCompleted: if (page) page.retain()
    StackView.onStatusChanged: if (StackView.status !== StackView.Inactive) build()

    Component.onDestruction: {
        if (page)
            page.screen = null
        if (screen)
            screen.destroy()
        if (page)
            page.release()
    }

    Loader {
        anchors.fill: parent
        active: host.failed
        sourceComponent: RouteErrorPage {}
    }
}
