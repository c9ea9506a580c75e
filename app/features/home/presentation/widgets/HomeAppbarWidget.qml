// The root screen's app bar: the menu picture that opens the drawer, the title and the notification
// bell with the count badge of NavigationBloc ("999+" above 999), which goes to "notification".
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: root
    objectName: "homeAppBar"

    // The menu button was pressed; by the keyboard when it had the focus from it.
    signal menuRequested(bool byKeyboard)
    readonly property alias menuButton: menuButton

    readonly property int notificationCount: AppBlocs.navigationBloc ? AppBlocs.navigationBloc.notificationCount : 0
    readonly property string badgeText: notificationCount > 999 ? "999+" : String(notificationCount)
    readonly property real unit: SizeConfig.unit

    implicitWidth: parent ? parent.width : 0
    implicitHeight: 56
    color: Theme.surface

    // Elevation 1: a soft shadow under the bar.
    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.14) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    TextMetrics {
        id: badgeMetrics
        text: root.badgeText
        font: Qt.font({ family: Theme.fontFamily, pixelSize: 10, weight: Font.DemiBold })
    }

    ZIconButton {
        id: menuButton
        objectName: "rootMenuButton"
        x: root.unit
        anchors.verticalCenter: parent.verticalCenter
        text: "Open navigation menu"
        padding: root.unit
        contentItem: Image {
            source: "qrc:/assets/icons/menu.png"
            sourceSize.width: 3 * root.unit
            sourceSize.height: 3 * root.unit
            fillMode: Image.PreserveAspectFit
        }
        implicitWidth: 3 * root.unit + leftPadding + rightPadding
        implicitHeight: 3 * root.unit + topPadding + bottomPadding
        onClicked: root.menuRequested(menuButton.visualFocus)
    }

    ZLabel {
        objectName: "homeAppBarTitle"
        anchors.left: menuButton.right
        anchors.leftMargin: root.unit
        anchors.verticalCenter: parent.verticalCenter
        text: "Zenvaro"
        font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.titleLarge.letterSpacing })
    }

    ZIconButton {
        objectName: "homeAppBarNotification"
        anchors.right: parent.right
        anchors.rightMargin: root.unit
        anchors.verticalCenter: parent.verticalCenter
        text: "Notifications"
        Accessible.description: root.badgeText
        leftPadding: root.unit
        rightPadding: root.unit
        topPadding: root.unit
        bottomPadding: root.unit
        implicitWidth: 3 * root.unit + leftPadding + rightPadding
        implicitHeight: 3 * root.unit + topPadding + bottomPadding
        onClicked: Router.go("notification", {}, null)

        contentItem: Item {
            Image {
                anchors.fill: parent
                source: "qrc:/assets/icons/notification.png"
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
            Rectangle {
                objectName: "homeAppBarBadge"
                height: 16
                width: Math.max(height, badgeMetrics.width + 8)
                radius: height / 2
                color: "#F44336"
                x: parent.width - width / 2 - 2
                y: -height / 2 + 2

                Text {
                    objectName: "homeAppBarBadgeText"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.badgeText
                    color: "#FFFFFF"
                    font: Qt.font({ family: Theme.fontFamily, pixelSize: 10, weight: Font.DemiBold })
                }
            }
        }
    }
}
