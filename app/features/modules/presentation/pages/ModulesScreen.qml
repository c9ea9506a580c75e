// The study-module store's catalogue: the main categories of the modules that the opener handed
// over, each opening its modules.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "modulesScreen"

    required property mainCategoriesResponse extra

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Books & Modules"
        onBack: Router.back()
    }

    ModulesBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        categories: screen.extra
    }
}
