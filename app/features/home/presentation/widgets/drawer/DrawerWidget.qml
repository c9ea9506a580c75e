pragma ComponentBehavior: Bound
// The root screen's side drawer: the signed-in student (NavigationBloc's user) over a scrolling
// column of entries. It is a panel inside the root page, not a popup of the window, so that it stays
// open under the catalogue pages the entries 2 to 4 open and shows again on the way back; pushed
// pages cover it. A tap on the scrim closes it (Esc too, through the root page's back action).
// A press on the drawer goes to the drawer alone: its tap handlers take the press for themselves
// (ReleaseWithinBounds), where the default policy would let it go on to the dashboard's own handlers
// beneath, and the panel's mouse area takes every other press.
// The keyboard: the focus goes to the avatar when the drawer opens and back to `returnFocusTo` (the
// app bar's menu button) when it closes; Tab and Backtab go round the avatar and the entries in
// their order, never to the page under the scrim; Enter, Return and Space press them. Back on the
// root page with the drawer still open, the focus goes to the stop that had it.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: drawer
    objectName: "drawerWidget"

    required property HomeBloc bloc
    property bool opened: false
    readonly property real unit: SizeConfig.unit
    readonly property NavigationBloc nav: AppBlocs.navigationBloc
    readonly property var user: nav && nav.hasUser ? nav.user : ({})
    readonly property alias panel: panel
    // Where the focus goes when the drawer closes.
    property Item returnFocusTo: null
    // The keyboard drives the drawer (it was opened, or a stop was reached or pressed, by a key): the
    // focus moves with its ring.
    property bool keyboardUsed: false
    // The stop of the drawer that had the focus last.
    property Item lastStop: null

    function open(byKeyboard: bool) {
        connectGroup.expanded = false
        keyboardUsed = byKeyboard
        opened = true
        avatar.forceActiveFocus(drawer.focusReason(true))
    }
    function close() {
        if (!opened)
            return
        opened = false
        if (returnFocusTo)
            returnFocusTo.forceActiveFocus(drawer.focusReason(true))
    }
    // Gives the focus back to the stop that had it (the drawer shows again over the root page).
    function takeFocus() {
        if (opened)
            (lastStop && lastStop.visible ? lastStop : avatar).forceActiveFocus(drawer.focusReason(true))
    }
    function focusReason(forward: bool): int {
        return !keyboardUsed ? Qt.OtherFocusReason : forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
    }
    // Whether the item lies in the drawer's panel.
    function holds(item: Item): bool {
        for (let i = item; i; i = i.parent)
            if (i === panel)
                return true
        return false
    }
    // Tab (forward) or Backtab from a stop of the drawer: the next stop in the drawer, from the last
    // one round to the first and back.
    function stepFocus(from: Item, forward: bool) {
        keyboardUsed = true
        let next = from.nextItemInFocusChain(forward)
        if (!drawer.holds(next)) {
            next = from
            for (let n = from.nextItemInFocusChain(!forward); drawer.holds(n) && n !== from;
                 n = n.nextItemInFocusChain(!forward))
                next = n
        }
        next.forceActiveFocus(drawer.focusReason(forward))
    }
    // Closes the drawer, then opens the route over the root page.
    function closeAndPush(route: string) {
        close()
        return Router.push(route)
    }

    visible: opened
    onVisibleChanged: if (visible && Window.window) SizeConfig.init(Window.window.width, Window.window.height)

    Rectangle {
        objectName: "drawerScrim"
        anchors.fill: parent
        color: Qt.rgba(Theme.scrim.r, Theme.scrim.g, Theme.scrim.b, 0.4)
        MouseArea {
            anchors.fill: parent
            onClicked: drawer.close()
        }
    }

    Rectangle {
        id: panel
        objectName: "drawerPanel"
        width: Math.min(drawer.width * 0.8, 30 * drawer.unit)
        height: drawer.height
        color: Theme.surface

        // The panel takes its own presses, so they don't reach the scrim.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: header
            x: 2 * drawer.unit
            y: 2 * drawer.unit
            width: panel.width - 4 * drawer.unit
            spacing: 2 * drawer.unit

            Item {
                id: avatar
                objectName: "drawerAvatar"
                width: 8 * drawer.unit
                height: width
                readonly property string imageUrl: drawer.user.image ?? ""
                RoundedNetworkImage {
                    anchors.fill: parent
                    imageUrl: parent.imageUrl
                    fillMode: Image.PreserveAspectCrop
                    radius: width / 2
                }
                Accessible.role: Accessible.Button
                Accessible.name: "Profile"
                Accessible.onPressAction: drawer.openProfile()
                KeyPress.onActivated: {
                    drawer.keyboardUsed = true
                    drawer.openProfile()
                }
                Keys.onTabPressed: (event) => drawer.stepFocus(avatar, !(event.modifiers & Qt.ShiftModifier))
                Keys.onBacktabPressed: drawer.stepFocus(avatar, false)
                onActiveFocusChanged: if (activeFocus) drawer.lastStop = avatar
                TapHandler {
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: {
                        drawer.keyboardUsed = false
                        drawer.openProfile()
                    }
                }
            }
            ZLabel {
                objectName: "drawerUserName"
                width: header.width
                text: drawer.user.name ?? ""
                font.family: Theme.titleLarge.family
                font.pixelSize: Theme.titleLarge.pixelSize
                font.weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Flickable {
            id: entries
            objectName: "drawerEntries"
            anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: drawer.unit; bottom: parent.bottom }
            clip: true
            contentWidth: width
            // One pixel more than the entries, so that it always scrolls.
            contentHeight: Math.max(list.height, height + 1)
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            KeyScroll.enabled: true

            Column {
                id: list
                width: entries.width

                DrawerEntry {
                    objectName: "drawerEntry1"
                    text: "Zenvaro"
                    icon: "qrc:/assets/icons/drawer_zenvaro.svg"
                    onActivated: drawer.closeAndPush("about")
                }
                DrawerEntry {
                    objectName: "drawerEntry2"
                    text: "Classroom"
                    icon: "qrc:/assets/images/drawer_classroom.png"
                    onActivated: drawer.bloc.loadMainCategories("2")
                }
                DrawerEntry {
                    objectName: "drawerEntry3"
                    text: "Online Test Series"
                    icon: "qrc:/assets/images/drawer_online_test.png"
                    onActivated: drawer.bloc.loadMainCategories("1")
                }
                DrawerEntry {
                    objectName: "drawerEntry4"
                    text: "Modules and Video Print"
                    icon: "qrc:/assets/images/drawer_modules.png"
                    onActivated: drawer.bloc.loadMainCategories("4")
                }
                DrawerEntry {
                    objectName: "drawerEntry5"
                    text: "My Transaction"
                    icon: "qrc:/assets/images/drawer_transaction.png"
                    onActivated: drawer.closeAndPush("my-transaction")
                }
                DrawerEntry {
                    objectName: "drawerEntry6"
                    text: "Change Password"
                    icon: "qrc:/assets/images/drawer_password.png"
                    onActivated: drawer.closeAndPush("change-password")
                }
                DrawerEntry {
                    objectName: "drawerEntry7"
                    text: "Free Content"
                    icon: "qrc:/assets/images/drawer_downloads.png"
                    onActivated: drawer.closeAndPush("free-download")
                }
                DrawerEntry {
                    id: connectGroup
                    objectName: "drawerEntry8"
                    property bool expanded: false
                    text: "Connect with us"
                    icon: "qrc:/assets/images/drawer_others.png"
                    Accessible.role: Accessible.ButtonDropDown
                    onActivated: expanded = !expanded
                }
                Column {
                    objectName: "drawerConnectGroup"
                    width: list.width
                    visible: connectGroup.expanded
                    DrawerEntry {
                        objectName: "drawerInvite"
                        indent: 3 * drawer.unit
                        text: "Invite friends"
                        icon: "qrc:/assets/icons/bullet.svg"
                        onActivated: DrawerActions.shareApp()
                    }
                    DrawerEntry {
                        objectName: "drawerHelp"
                        indent: 3 * drawer.unit
                        text: "Help"
                        icon: "qrc:/assets/icons/bullet.svg"
                        onActivated: drawer.closeAndPush("help")
                    }
                    DrawerEntry {
                        objectName: "drawerRate"
                        indent: 3 * drawer.unit
                        text: "Rate This App"
                        icon: "qrc:/assets/icons/bullet.svg"
                        onActivated: {
                            if (!DrawerActions.rateApp())
                                SnackBarUtil.showError("Unable to open review at this time. Please visit Play Store to proceed.")
                        }
                    }
                }
                DrawerEntry {
                    objectName: "drawerEntry9"
                    text: "Log Out"
                    icon: "qrc:/assets/images/logout.png"
                    onActivated: {
                        // The session owner clears the store, the user and the count and goes to "/".
                        if (drawer.nav)
                            drawer.nav.signOut()
                    }
                }
            }
        }
    }

    // The profile step: the drawer closes, "profile" opens, and whatever it returns the holder
    // reads the cached user again once it is left.
    function openProfile() {
        const bloc = drawer.bloc
        closeAndPush("profile").then(() => bloc.loadUserData())
    }

    component DrawerEntry: Item {
        id: entry
        property string text
        property url icon
        property real indent: 0
        signal activated()

        width: list.width
        height: 5 * drawer.unit

        Rectangle {
            anchors.fill: parent
            color: hover.hovered ? Theme.surfaceVariant : "transparent"
        }
        Image {
            id: iconImage
            x: 2 * drawer.unit + entry.indent
            anchors.verticalCenter: parent.verticalCenter
            width: 2 * drawer.unit
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            source: entry.icon
            // Drawn off the GUI thread: the drawer is made with the root page, closed.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        ZLabel {
            objectName: entry.objectName + "Text"
            anchors { left: iconImage.right; leftMargin: 2 * drawer.unit; right: parent.right; verticalCenter: parent.verticalCenter }
            text: entry.text
            font: Theme.bodyLarge
            elide: Text.ElideRight
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                drawer.keyboardUsed = false
                entry.activated()
            }
        }
        KeyPress.onActivated: {
            drawer.keyboardUsed = true
            entry.activated()
        }
        Keys.onTabPressed: (event) => drawer.stepFocus(entry, !(event.modifiers & Qt.ShiftModifier))
        Keys.onBacktabPressed: drawer.stepFocus(entry, false)
        onActiveFocusChanged: if (activeFocus) drawer.lastStop = entry
        Accessible.role: Accessible.Button
        Accessible.name: entry.text
        Accessible.onPressAction: entry.activated()
    }
}
