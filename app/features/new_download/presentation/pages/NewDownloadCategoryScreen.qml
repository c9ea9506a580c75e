// The categories of one alert type; a category opens its alerts.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Rectangle {
    id: screen
    objectName: "newDownloadCategoryScreen"

    required property string title
    required property string type
    // Provided by the route: a new holder per visit.
    required property DownloadCategoryBloc bloc

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    NewDownloadCategoryBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        type: screen.type
    }
}
