// One page of the router's stack: builds the route's screen with its query values, extra object and
// state holder, and holds the page until the screen is gone.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Item {
    id: host

    property var page: null
    property Item screen: null
    property string failure: ""

    objectName: page ? "routePage:" + page.name : "routePage"

    property bool built: false

    // The screen (and so the page's state holder) is made when the page is first shown.
    function build() {
        if (built || !page)
            return
        built = true
        if (page.isError) {
            failure = page.errorText
            return
        }
        const component = Qt.createComponent(page.component)
        if (component.status !== Component.Ready) {
            failure = "The screen of \"" + page.name + "\" could not be loaded."
            Router.reportScreenError(page.name, component.errorString())
            return
        }
        screen = component.createObject(host, page.screenProperties())
        if (!screen) {
            failure = "The screen of \"" + page.name + "\" could not be built."
            Router.reportScreenError(page.name, component.errorString())
            return
        }
        screen.anchors.fill = host
    }

    Component.onCompleted: if (page) page.retain()
    StackView.onStatusChanged: if (StackView.status !== StackView.Inactive) build()

    Component.onDestruction: {
        if (screen)
            screen.destroy()
        if (page)
            page.release()
    }

    Loader {
        anchors.fill: parent
        active: host.failure !== ""
        sourceComponent: RouteErrorPage {
            name: host.page ? host.page.name : ""
            reason: host.failure
        }
    }
}
