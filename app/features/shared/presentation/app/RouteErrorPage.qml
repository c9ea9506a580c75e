// What a route shows when it can't be opened (an unknown name, a missing or mistyped extra object, a
// screen that failed to build): the title and, when there is a page beneath, "Back". The reason is in
// the error log only.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: root

    objectName: "routeErrorPage"
    color: Theme.scaffoldBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 4 * SizeConfig.unit, 560)
        spacing: 1.6 * SizeConfig.unit

        ZLabel {
            objectName: "routeErrorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "This page can't be opened"
            font: Theme.titleLarge
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
        ZButton {
            objectName: "routeErrorBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Router.depth > 1
            text: "Back"
            onClicked: Router.back()
        }
    }
}
