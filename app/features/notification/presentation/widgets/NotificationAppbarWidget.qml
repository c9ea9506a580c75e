// The notifications' own app bar: the back arrow and the title, and no notification bell.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: bar

    // The back action; the screen pops its page.
    signal back()

    readonly property real unit: SizeConfig.unit

    implicitWidth: parent ? parent.width : 0
    implicitHeight: 56
    color: Theme.surface

    Item {
        id: backArrow
        objectName: "notificationAppBarBack"
        x: 2 * bar.unit
        width: 24
        height: 24
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: "Back"
        Accessible.onPressAction: bar.back()
        KeyPress.onActivated: bar.back()

        Image {
            anchors.fill: parent
            source: "qrc:/assets/icons/arrow_back.svg"
            sourceSize.width: 24
            sourceSize.height: 24
        }
        TapHandler {
            onTapped: bar.back()
        }
    }

    ZLabel {
        objectName: "notificationAppBarTitle"
        x: backArrow.x + backArrow.width + bar.unit
        width: bar.width - x - 2 * bar.unit
        anchors.verticalCenter: parent.verticalCenter
        text: "Notifications"
        color: Theme.onSurface
        font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.titleLarge.letterSpacing })
        elide: Text.ElideRight
    }
}
