// The documents of one download category; a document opens in the PDF viewer.
import QtQuick
import Zenvaro.Shared
import Zenvaro.FreeDownload

Rectangle {
    id: screen
    objectName: "freeDownloadContentScreen"

    required property string title
    required property string idValue
    // Provided by the route: a new holder per visit.
    required property FreeDownloadContentBloc bloc

    color: Theme.background

    // A failed load is told in the snack bar; the list keeps the latest documents it had.
    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === FreeDownloadContentBloc.Error)
                SnackBarUtil.showError(fields.message)
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    FreeDownloadContentBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        categoryId: screen.idValue
    }
}
