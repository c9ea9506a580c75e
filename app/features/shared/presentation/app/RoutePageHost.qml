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
        fillOnlyInTransit(made)
        screen = made
        page.screen = made
    }

    // The window clears every frame to its own colour, so a screen at rest, alone in view, need not
    // fill itself with that colour too: on a software rasteriser that fill is a layer over the whole
    // window in every frame (about a millisecond of each). A rectangle filled with the window's
    // colour (the screen, or its page background) is filled only while the view moves pages, when
    // another page shows with this one; at rest it looks the same (a border or corners it may have
    // lie on the window's own colour either way). Its `border` is not read here: reading it gives the
    // rectangle a pen, and a rectangle with a pen whose fill turns transparent is drawn black by the
    // OpenGL scene graph of Qt 6.4.
    function fillOnlyInTransit(made) {
        const fill = made.background !== undefined ? made.background : made
        const window = host.Window.window
        if (!fill || !window || typeof fill.radius !== "number" || fill.gradient
                || !Qt.colorEqual(fill.color, window.color))
            return
        fill.color = Qt.binding(() => host.StackView.view && host.StackView.view.busy ? window.color : "transparent")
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
