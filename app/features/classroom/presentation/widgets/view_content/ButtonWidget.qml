// The small rounded button of a video card: blue, or green when highlighted; its label in small text
// in the on-primary colour, then its icon when it has one.
import QtQuick
import Zenvaro.Shared

ZButton {
    id: control

    property string label
    property string iconPath: ""
    property bool highlight: false
    // The press action (a function).
    property var pressAction: null

    color: control.highlight ? "#4CAF50" : "#0029FF"
    textColor: Theme.onPrimary
    radius: SizeConfig.unit
    text: control.label
    leftPadding: SizeConfig.unit
    rightPadding: SizeConfig.unit
    topPadding: 0.5 * SizeConfig.unit
    bottomPadding: 0.5 * SizeConfig.unit
    onClicked: if (typeof control.pressAction === "function") control.pressAction.call(control)

    contentItem: Row {
        spacing: 0.4 * SizeConfig.unit
        ZLabel {
            objectName: control.objectName + "Label"
            anchors.verticalCenter: parent.verticalCenter
            text: control.label
            color: Theme.onPrimary
            font: Theme.labelSmall
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconPath !== ""
            width: visible ? 1.6 * SizeConfig.unit : 0
            height: 1.6 * SizeConfig.unit
            source: control.iconPath
            sourceSize.width: 32
            sourceSize.height: 32
        }
    }
}
