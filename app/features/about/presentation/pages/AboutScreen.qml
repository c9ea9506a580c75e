// The about section's index: the common app bar and the grid of the institute's pages.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: screen
    objectName: "aboutScreen"
    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "About Zenvaro"
        onBack: Router.back()
    }

    AboutBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
    }
}
