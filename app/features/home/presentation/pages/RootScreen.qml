// The root page of the signed-in area: the app bar, the drawer with the signed-in student and the
// log-out, and the greeting.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zenvaro.Shared
import Zenvaro.Home

Page {
    id: root
    objectName: "rootScreen"

    readonly property real unit: SizeConfig.unit
    readonly property NavigationBloc nav: AppBlocs.navigationBloc
    readonly property var user: nav ? nav.user : ({})

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        objectName: "rootAppBar"
        Material.background: Theme.onPrimary
        height: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.unit
            anchors.rightMargin: root.unit
            ToolButton {
                objectName: "rootMenuButton"
                text: "\u2630"
                font.pixelSize: 2.2 * root.unit
                Material.foreground: Theme.iconButtonForeground
                Accessible.name: "Open navigation menu"
                Accessible.onPressAction: clicked()
                onClicked: drawer.open()
            }
            Image {
                Layout.preferredWidth: 4 * root.unit
                Layout.preferredHeight: 4 * root.unit
                source: "qrc:/assets/logo/logo.webp"
                sourceSize.width: 80
                sourceSize.height: 80
                fillMode: Image.PreserveAspectFit
            }
            Label {
                Layout.fillWidth: true
                text: "Zenvaro"
                font: Theme.titleMedium
                color: Theme.primary
            }
        }
    }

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
                    Label { objectName: "drawerUserName"; text: root.user.name || ""; color: Theme.onPrimary; font: Theme.titleMedium }
                    Label { text: root.user.email || ""; color: Theme.onPrimary; font: Theme.bodySmall }
                }
            }
            ItemDelegate {
                objectName: "drawerLogout"
                Layout.fillWidth: true
                text: "Log Out"
                font: Theme.bodyLarge
                onClicked: {
                    drawer.close()
                    root.nav.signOut()
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 * root.unit }
        spacing: root.unit
        Label {
            objectName: "rootGreeting"
            text: HomeSession.greeting()
            font: Theme.titleLarge
            color: Theme.onSurface
        }
        Label {
            objectName: "rootUserName"
            text: root.user.name || ""
            font: Theme.titleMedium
            color: Theme.primary
        }
    }
}
