// What a route shows when it can't be opened: an unknown name, a missing or mistyped extra object,
// or a screen that failed to build.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: root
    property string name
    property string reason

    objectName: "routeErrorPage"
    color: Theme.scaffoldBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 4 * SizeConfig.unit, 560)
        spacing: 1.6 * SizeConfig.unit

        ZLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "This page can't be opened"
            font: Theme.titleLarge
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
        ZLabel {
            objectName: "routeErrorReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.reason
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        ZButton {
            objectName: "routeErrorBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Router.depth > 1
            text: "Back"
            onClicked: Router.pop()
        }
    }
}
