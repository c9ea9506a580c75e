// "Free Downloads": the categories of the free study material. The route drops any extra object.
import QtQuick
import Zenvaro.Shared
import Zenvaro.FreeDownload

Rectangle {
    id: screen
    objectName: "freeDownloadScreen"

    // Provided by the route: a new holder per visit.
    required property FreeDownloadBloc bloc

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Free Downloads"
        onBack: Router.back()
    }

    FreeDownloadBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
