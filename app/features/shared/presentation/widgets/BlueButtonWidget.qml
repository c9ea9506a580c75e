// The filled blue button of the screens' main actions. Without a press action it is disabled.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Button {
    id: control

    // The press action (a function); null leaves the button disabled.
    property var pressAction: null
    property color color: "#0029FF"
    // Any view shown inside the button.
    default property alias content: holder.data

    enabled: typeof pressAction === "function"
    onClicked: if (typeof pressAction === "function") pressAction()

    leftPadding: 3 * SizeConfig.unit
    rightPadding: 3 * SizeConfig.unit
    topPadding: SizeConfig.unit
    bottomPadding: SizeConfig.unit
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    implicitWidth: Math.max(64, holder.width + leftPadding + rightPadding)
    implicitHeight: Math.max(40, holder.height + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: holder.width
        implicitHeight: holder.height
        Item {
            id: holder
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    background: Rectangle {
        objectName: "blueButtonBackground"
        radius: SizeConfig.unit
        color: !control.enabled ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
             : control.down ? Qt.darker(control.color, 1.2)
             : control.hovered ? Qt.lighter(control.color, 1.1)
             : control.color
    }
}
