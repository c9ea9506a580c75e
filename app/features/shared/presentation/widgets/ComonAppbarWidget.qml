// The common app bar: back arrow, title (two lines at most) and the notification button with the
// count of the application-wide NavigationBloc. 56 logical pixels high, full width.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Rectangle {
    id: root

    property string title
    // The back action; screens pop the current page.
    signal back()

    readonly property int notificationCount: AppBlocs.navigationBloc ? AppBlocs.navigationBloc.notificationCount : 0
    readonly property real unit: SizeConfig.unit

    implicitWidth: parent ? parent.width : 0
    implicitHeight: 56
    color: Theme.surface

    Item {
        id: backArrow
        objectName: "appBarBack"
        x: 2 * root.unit
        width: 24
        height: 24
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: "Back"
        Accessible.onPressAction: root.back()
        KeyPress.onActivated: root.back()

        Image {
            anchors.fill: parent
            source: "qrc:/assets/icons/arrow_back.svg"
            sourceSize.width: 24
            sourceSize.height: 24
        }
        TapHandler {
            onTapped: root.back()
        }
    }

    // The free width after the fixed parts goes 5 shares to the title and 1 to the gap before the button.
    readonly property real freeWidth: Math.max(0, width - backArrow.x - backArrow.width - unit - notificationButton.width)

    ZLabel {
        id: titleText
        objectName: "appBarTitle"
        x: backArrow.x + backArrow.width + root.unit
        width: root.freeWidth * 5 / 6
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: Theme.onSurface
        font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    ToolButton {
        id: notificationButton
        objectName: "appBarNotification"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        padding: root.unit
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        implicitWidth: 3 * root.unit + leftPadding + rightPadding
        implicitHeight: 3 * root.unit + topPadding + bottomPadding
        Accessible.name: "Notifications"
        Accessible.description: root.notificationCount > 999 ? "999+" : String(root.notificationCount)
        Accessible.onPressAction: clicked()

        contentItem: BellWithBadge {
            size: 3 * root.unit
            count: root.notificationCount
        }

        onClicked: Router.push("notification", {}, null)
    }

    // The bell with the count badge on its top-right corner.
    component BellWithBadge: Item {
        id: bell
        property real size
        property int count
        implicitWidth: size
        implicitHeight: size
        Image {
            anchors.fill: parent
            source: "qrc:/assets/icons/notification.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }

        Rectangle {
            id: badge
            objectName: "appBarBadge"
            readonly property string text: bell.count > 999 ? "999+" : String(bell.count)
            height: 16
            width: Math.max(height, badgeText.implicitWidth + 8)
            radius: height / 2
            color: "#F44336"
            x: parent.width - width / 2 - 2
            y: -height / 2 + 2

            Text {
                id: badgeText
                objectName: "appBarBadgeText"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: badge.text
                color: "#FFFFFF"
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 10, weight: Font.DemiBold })
            }
        }
    }
}
