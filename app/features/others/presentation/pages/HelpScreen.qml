// The help request: the common app bar over the form.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "helpScreen"
    color: Theme.scaffoldBackground

    required property HelpRequestBloc bloc

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Help"
        onBack: Router.back()
    }

    HelpBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
