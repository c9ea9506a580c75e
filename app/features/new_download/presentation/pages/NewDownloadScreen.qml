// "New Downloads": the three alert kinds and the latest updates. The latest updates are fetched each
// time this page comes on top (first shown, and back from a page pushed over it), never on a resize
// or a theme change.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Rectangle {
    id: screen
    objectName: "newDownloadScreen"

    // Provided by the route: a new holder per visit.
    required property NewDownloadBloc bloc

    readonly property bool pageCurrent: Router.currentPage !== null && Router.currentPage.screen === screen

    color: Theme.background

    onPageCurrentChanged: if (pageCurrent) bloc.fetchDownloadData()
    Component.onCompleted: if (pageCurrent) bloc.fetchDownloadData()

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "New Downloads"
        onBack: Router.back()
    }

    NewDownloadBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
