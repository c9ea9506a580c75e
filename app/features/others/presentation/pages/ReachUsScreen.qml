// The institute's centres: the common app bar over the grid.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "reachUsScreen"
    color: Theme.scaffoldBackground

    required property ReachUsBloc bloc

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Reach Us"
        onBack: Router.back()
    }

    ReachUsBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
