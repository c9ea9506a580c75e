pragma ComponentBehavior: Bound
// The dashboard page: one column of sections in a scroll view that can always be dragged, under our
// own pull-to-refresh (a pull of at least 8 units, released, reloads). The column keeps every section
// while it scrolls, so the category routing below lives as long as the page is shown.
//
// Sections in order, each followed by a gap of 1 unit: the greeting, the top carousel, then (made
// once the page has first shown, DashboardLowerSections) [rank achievers], the heading, the
// course-kind tiles, [trending courses], [success mantra], [help topics], the footer. Rank achievers
// shows even with an empty list, the bracketed others only with a non-empty one; their gaps stay
// either way.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: page
    objectName: "homeDashboardPage"

    required property HomeBloc bloc
    // False while the root page is covered: the carousels stand still.
    property bool pageIsCurrent: true
    readonly property real unit: SizeConfig.unit
    readonly property real pullThreshold: 8 * unit
    readonly property alias scroller: scroller

    // The sections under the top carousel are made when the page first shows (the first dashboard).
    function makeLowerSections() {
        if (visible && lowerSections.status === Loader.Null)
            // With its width from the start, it is laid out as it is made.
            lowerSections.setSource("DashboardLowerSections.qml",
                                    { bloc: page.bloc, pageIsCurrent: page.pageIsCurrent,
                                      width: lowerSections.width })
    }
    onVisibleChanged: makeLowerSections()
    Component.onCompleted: makeLowerSections()

    // The category routing: a new LoadedCategories opens the catalogue of its type, with the
    // categories as the route's extra object, while the page is shown (not under "Data not
    // available"). Back from the catalogue brings no new state, so nothing opens twice.
    Connections {
        target: page.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind !== HomeBloc.LoadedCategories || !page.visible)
                return
            const routes = { "1": "online-test-series", "2": "classroom", "3": "free-download", "4": "modules" }
            const route = routes[fields.type]
            if (route !== undefined)
                Router.push(route, {}, page.bloc.mainCategories)
        }
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        KeyScroll.enabled: true
        anchors.fill: parent
        contentWidth: width
        // The lower sections' height counts as soon as they are there, not after the next layout.
        contentHeight: column.height + lowerSections.height + page.unit
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        // How far the content is pulled down past its top.
        readonly property real pull: Math.max(0, originY - contentY)

        onDraggingChanged: {
            if (!dragging && pull >= page.pullThreshold)
                page.bloc.loadUserData()
        }

        Column {
            id: column
            x: page.unit
            width: scroller.width - 2 * page.unit
            topPadding: page.unit

            GreetingWidget {
                width: column.width
                bloc: page.bloc
            }
            Gap {}
            UpperSliderWidget {
                width: column.width
                bloc: page.bloc
                active: page.pageIsCurrent
            }
            Gap {}
        }
        // The rest lies below the fold of the window: it is made once the page has been shown,
        // a piece at a time between frames, so that the first frame of the dashboard waits
        // neither for these sections nor for their cards and pictures.
        Loader {
            id: lowerSections
            x: column.x
            y: column.height
            width: column.width
            asynchronous: true
            // Its items join the page as they are made: hidden until the last is, and laid out.
            visible: status === Loader.Ready
        }
        Binding {
            target: lowerSections.item
            property: "pageIsCurrent"
            value: page.pageIsCurrent
            when: lowerSections.item !== null
        }
    }

    PullIndicator {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(scroller.pull, 1.5 * page.pullThreshold) - height
        visible: scroller.dragging && scroller.pull > 0
        progress: scroller.pull / page.pullThreshold
    }

    component Gap: Item {
        width: 1
        height: SizeConfig.unit
    }
}
