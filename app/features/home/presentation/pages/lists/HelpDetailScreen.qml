// One help item: its title (or "Topic Detail") in the app bar over the item's detail.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: screen
    objectName: "helpDetailScreen"

    // A Slider.
    required property var extra
    readonly property var fields: HomeCardRules.slideFields(extra)
    readonly property string itemTitle: fields.title ?? ""

    color: Theme.scaffoldBackground
    Component.onCompleted: if (Window.window) SizeConfig.init(Window.window.width, Window.window.height)

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.itemTitle !== "" ? screen.itemTitle : "Topic Detail"
        onBack: Router.back()
    }
    HelpDetailBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        slide: screen.extra
    }
}
