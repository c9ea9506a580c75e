// "Help Topics": the items a dashboard section's "See all" passed.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: screen
    objectName: "allHelpScreen"

    // A QList<Slider>.
    required property var extra

    color: Theme.scaffoldBackground
    Component.onCompleted: if (Window.window) SizeConfig.init(Window.window.width, Window.window.height)

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Help Topics"
        onBack: Router.back()
    }
    AllHelpBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        slides: screen.extra
    }
}
