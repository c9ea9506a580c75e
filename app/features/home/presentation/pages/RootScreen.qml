// The screen of "/root": the home app bar, the drawer and the dashboard, all under the route's one
// HomeBloc. The body follows NavigationBloc's state, which knows only the home item.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Home

Page {
    id: root
    objectName: "rootScreen"

    required property HomeBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property NavigationBloc nav: AppBlocs.navigationBloc
    readonly property var user: nav ? nav.user : ({})
    // The dashboard's timers run only while this page is the one on top.
    readonly property bool isCurrentPage: Router.currentPage !== null && Router.currentPage.screen === root

    background: Rectangle { color: Theme.background }

    header: HomeAppbarWidget {
        onMenuRequested: drawer.open()
    }

    // The minimal drawer: the signed-in student and the log-out.
    Drawer {
        id: drawer
        objectName: "rootDrawer"
        width: Math.min(root.width * 0.75, 32 * root.unit)
        height: root.height
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 14 * root.unit
                color: Theme.primary
                Column {
                    anchors { left: parent.left; bottom: parent.bottom; margins: 2 * root.unit }
                    spacing: 0.4 * root.unit
                    ZLabel { objectName: "drawerUserName"; text: root.user.name || ""; color: Theme.onPrimary; font: Theme.titleMedium }
                    ZLabel { text: root.user.email || ""; color: Theme.onPrimary; font: Theme.bodySmall }
                }
            }
            ItemDelegate {
                objectName: "drawerLogout"
                Layout.fillWidth: true
                text: "Log Out"
                font: Theme.bodyLarge
                Accessible.onPressAction: clicked()
                onClicked: {
                    drawer.close()
                    root.nav.signOut()
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    HomeScreen {
        anchors.fill: parent
        bloc: root.bloc
        pageIsCurrent: root.isCurrentPage
    }
}
