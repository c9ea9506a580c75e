// The screen of "/root": the home app bar, the dashboard and the drawer, all under the route's one
// HomeBloc. The body follows NavigationBloc's state, which knows only the home item.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Home
import Zenvaro.Payment

Page {
    id: root
    objectName: "rootScreen"
    // A page is announced by its title: the one the app bar shows.
    Accessible.name: "Zenvaro"

    required property HomeBloc bloc

    readonly property real unit: SizeConfig.unit
    // The dashboard's timers run only while this page is the one on top.
    readonly property bool isCurrentPage: Router.currentPage !== null && Router.currentPage.screen === root

    background: Rectangle { color: Theme.background }

    // Payment reports that wait for the service's verdict go out again when the dashboard shows (at
    // the signed-in start and each time it comes back; the outbox sends at most once a minute). A
    // verdict that no purchase screen waits for is announced here.
    // Back on this page with the drawer open, the drawer takes the focus again (the view gives it to
    // the page as it shows it).
    onIsCurrentPageChanged: {
        if (!root.isCurrentPage)
            return
        PaymentOutbox.sendKept()
        if (drawer.opened)
            drawerFocusTimer.start()
    }
    // Once the view has given the page the focus.
    Timer {
        id: drawerFocusTimer
        interval: 0
        onTriggered: drawer.takeFocus()
    }
    Component.onCompleted: if (root.isCurrentPage) PaymentOutbox.sendKept()
    Connections {
        target: PaymentOutbox
        function onAcceptedInBackground() {
            SnackBarUtil.showSuccess("Payment Completed Successfully!")
        }
        function onRefusedInBackground(message: string) {
            SnackBarUtil.showError(message)
        }
    }

    // Esc, Alt+Left and the mouse's back button close the open drawer; the root page itself is never
    // popped.
    BackAction.onTriggered: if (drawer.opened) drawer.close()

    header: HomeAppbarWidget {
        id: appBar
        onMenuRequested: (byKeyboard) => drawer.open(byKeyboard)
    }

    HomeScreen {
        anchors.fill: parent
        bloc: root.bloc
        pageIsCurrent: root.isCurrentPage
    }

    // Over the app bar too: the drawer covers the whole page.
    DrawerWidget {
        id: drawer
        parent: root
        anchors.fill: parent
        z: 10
        bloc: root.bloc
        returnFocusTo: appBar.menuButton
    }
}
