// The alerts of one category; an alert opens its detail.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Rectangle {
    id: screen
    objectName: "newDownloadContentScreen"

    required property string idValue
    required property string title
    required property string type
    // Provided by the route: a new holder per visit.
    required property DownloadContentBloc bloc

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    NewDownloadContentBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        categoryId: screen.idValue
        type: screen.type
    }
}
