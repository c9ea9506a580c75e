pragma ComponentBehavior: Bound
// The categories as plain card rows; the loading indicator while they load, the error text centred
// when they could not be read, "Unexpected State" before the first load.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Item {
    id: body
    objectName: "newDownloadCategoryBody"

    required property DownloadCategoryBloc bloc
    required property string type

    readonly property int kind: bloc.kind

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadData(type)

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === DownloadCategoryBloc.Loading
    }

    StateMessage {
        objectName: "alertCategoryMessage"
        anchors.fill: parent
        visible: body.kind === DownloadCategoryBloc.Error || body.kind === DownloadCategoryBloc.DownloadCategoryInitial
        text: body.kind === DownloadCategoryBloc.Error ? body.bloc.message : "Unexpected State"
    }

    ListView {
        id: list
        objectName: "alertCategoryList"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.kind === DownloadCategoryBloc.Loaded
        model: body.bloc.categories
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: ComonListItemWidget {
            id: row
            required property var modelData
            required property int index
            objectName: "alertCategory" + index
            width: list.width
            title: modelData.title
            onTapped: Router.push("new-download-content", { id: row.modelData.id, title: row.modelData.title,
                                                             type: body.type }, null)
        }
    }
}
