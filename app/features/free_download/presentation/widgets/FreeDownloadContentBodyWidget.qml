pragma ComponentBehavior: Bound
// The documents of the latest successful reply, one row each (nothing before the first), under the
// loading indicator while a load runs.
import QtQuick
import Zenvaro.Shared
import Zenvaro.FreeDownload

Item {
    id: body
    objectName: "freeDownloadContentBody"

    required property FreeDownloadContentBloc bloc
    required property string categoryId

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadFreeDownloadContentData(categoryId)

    ListView {
        id: list
        objectName: "freeDownloadContentList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.fill: parent
        visible: body.bloc.hasReply
        model: body.bloc.documents
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: DownloadContentRow {
            id: row
            required property var modelData
            required property int index
            objectName: "freeDownloadDocument" + index
            width: list.width
            name: modelData.name
            onDownload: {
                if (row.modelData.opens)
                    Router.push("class-pdf-viewer", { title: row.modelData.name, pdfUrl: row.modelData.pdfUrl }, null)
                else
                    SnackBarUtil.showError("Pdf not available to view. Please contact Support.")
            }
        }
    }

    LoadingWidget {
        anchors.fill: parent
        visible: body.bloc.kind === FreeDownloadContentBloc.Loading
    }
}
