// One alert: its title, its picture, the "Content Detail" banner and its description as plain text.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Rectangle {
    id: screen
    objectName: "newDownloadContentDetailScreen"

    // The alert shown, handed over by the opener.
    required property newDownLoadData extra

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.extra.title
        onBack: Router.back()
    }

    NewDownloadContentDetailBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        alert: screen.extra
    }
}
