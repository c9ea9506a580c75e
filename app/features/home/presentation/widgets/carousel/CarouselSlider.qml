pragma ComponentBehavior: Bound
// A carousel that wraps around: pages side by side, each `viewportFraction` of the width, the
// centre one full size and the others scaled down by `enlargeFactor`, clipped at the edges. A drag
// moves it and snaps to a page; `animateToIndex` moves it as a controller would. The motion (auto-
// play, moves, snapping, what pauses it) is CarouselDriver's, on the clock of the service locator.
//
// At most five pages exist at a time, whatever the length of the list: each of the five slots below
// shows the page nearest to it, so a short list shows copies on both sides as an endless one must.
// The delegate is made once per slot; it gets the item it shows in its `itemIndex` property and the
// item's roles (model.get(itemIndex)) in its `itemData` property. A tap on a page reports its item
// (itemTapped).
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: carousel

    property alias count: driver.count
    property alias viewportFraction: driver.viewportFraction
    property alias enlargeFactor: driver.enlargeFactor
    property alias autoPlay: driver.autoPlay
    property alias autoPlayInterval: driver.autoPlayInterval
    property alias moveDuration: driver.moveDuration
    property alias curve: driver.curve
    // False while the page that holds the carousel is not the current one.
    property alias active: driver.active
    // True while something covers the carousel (a dialog it opened).
    property alias suspended: driver.suspended
    // The page shown first (the holder's last reported index).
    property int initialIndex: 0
    // The items: a list model of the home holder (count, revision, get(row)).
    property var model: null
    // One page: an Item with `property int itemIndex` and `property var itemData`.
    property Component delegate
    // The role that names a page for screen readers, and the role whose non-empty value makes a page
    // a button for them (none: every page is a picture).
    property string accessibleNameRole: "title"
    property string pressableRole: ""
    readonly property alias driver: driver
    readonly property real pageWidth: width * driver.viewportFraction
    // The slot of the page the keyboard is on (-1: none): auto-play waits while it is.
    property int focusedSlot: -1

    // A move settled on the item `index`.
    signal pageChanged(int index)
    // A tap (or a screen reader's press) on the page of the item `index`.
    signal itemTapped(int index)

    function animateToIndex(index: int) {
        driver.animateToIndex(index)
    }

    clip: true

    CarouselDriver {
        id: driver
        held: holder.active || dragger.active || carousel.focusedSlot >= 0
        onPageChanged: (index) => carousel.pageChanged(index)
    }
    Component.onCompleted: driver.jumpTo(initialIndex)

    CarouselPage { slot: 0 }
    CarouselPage { slot: 1 }
    CarouselPage { slot: 2 }
    CarouselPage { slot: 3 }
    CarouselPage { slot: 4 }

    component CarouselPage: Item {
        id: pageItem
        required property int slot
        // The page of this slot: the one nearest to the position among the pages slot + 5n.
        readonly property real pageNumber: slot + 5 * Math.round((driver.position - slot) / 5)
        readonly property real offset: pageNumber - driver.position
        readonly property int itemIndex: driver.count > 0 ? ((pageNumber % driver.count) + driver.count) % driver.count : 0
        readonly property var itemData: {
            if (!carousel.model)
                return {}
            carousel.model.revision
            return carousel.model.get(itemIndex)
        }
        readonly property bool pressable: carousel.pressableRole !== "" && !!itemData[carousel.pressableRole]

        objectName: "carouselPage" + slot
        visible: driver.count > 0 && Math.abs(offset) < 2.5
        width: carousel.pageWidth
        height: carousel.height
        x: (carousel.width - width) / 2 + offset * width
        scale: 1 - driver.enlargeFactor * Math.min(1, Math.abs(offset))
        // The centre page is drawn over its neighbours while they pass.
        z: 2.5 - Math.abs(offset)

        Loader {
            id: loader
            anchors.fill: parent
            active: driver.count > 0
            sourceComponent: carousel.delegate
        }
        Binding {
            target: loader.item
            property: "itemIndex"
            value: pageItem.itemIndex
            when: loader.item !== null
        }
        Binding {
            target: loader.item
            property: "itemData"
            value: pageItem.itemData
            when: loader.item !== null
        }

        Accessible.role: pressable ? Accessible.Button : Accessible.Graphic
        Accessible.name: itemData[carousel.accessibleNameRole] ?? ""
        Accessible.onPressAction: carousel.itemTapped(pageItem.itemIndex)
        // A Tab stop while it is the page in the middle.
        KeyPress.enabled: pageItem.pressable && Math.abs(pageItem.offset) < 0.5
        KeyPress.onActivated: carousel.itemTapped(pageItem.itemIndex)
        onActiveFocusChanged: carousel.focusedSlot = pageItem.activeFocus ? pageItem.slot
                                                   : carousel.focusedSlot === pageItem.slot ? -1 : carousel.focusedSlot

        TapHandler {
            onTapped: carousel.itemTapped(pageItem.itemIndex)
        }
    }

    // Held (touched or pressed): auto-play waits.
    PointHandler {
        id: holder
    }
    DragHandler {
        id: dragger
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                driver.beginDrag()
            else
                driver.endDrag(carousel.pageWidth > 0 ? -centroid.velocity.x / carousel.pageWidth : 0)
        }
        onTranslationChanged: if (active && carousel.pageWidth > 0) driver.dragTo(-translation.x / carousel.pageWidth)
    }
}
