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
    default property list<QtObject> content

    enabled: typeof pressAction === "function"
    // A function held in a var property: called through Function.prototype.call.
    onClicked: if (typeof pressAction === "function") pressAction.call(control)

    leftPadding: 3 * SizeConfig.unit
    rightPadding: 3 * SizeConfig.unit
    topPadding: SizeConfig.unit
    bottomPadding: SizeConfig.unit
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)

    // The content keeps its own size, centred.
    contentItem: Item {
        implicitWidth: children.length > 0 ? children[0].width : 0
        implicitHeight: children.length > 0 ? children[0].height : 0
        Item {
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
            data: control.content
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
