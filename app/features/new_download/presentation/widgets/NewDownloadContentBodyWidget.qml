pragma ComponentBehavior: Bound
// The alerts as picture tiles; the loading indicator while they load, the error text centred when
// they could not be read, "Unexpected State" before the first load.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Item {
    id: body
    objectName: "newDownloadContentBody"

    required property DownloadContentBloc bloc
    required property string categoryId
    required property string type

    readonly property int kind: bloc.kind

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadData(categoryId, type)

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === DownloadContentBloc.Loading
    }

    StateMessage {
        objectName: "alertListMessage"
        anchors.fill: parent
        visible: body.kind === DownloadContentBloc.Error || body.kind === DownloadContentBloc.DownloadContentInitial
        text: body.kind === DownloadContentBloc.Error ? body.bloc.message : "Unexpected State"
    }

    ListView {
        id: list
        objectName: "alertList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.fill: parent
        visible: body.kind === DownloadContentBloc.Loaded
        model: body.bloc.alerts
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: DownloadItemWidget3 {
            id: tile
            required property var modelData
            required property int index
            objectName: "alert" + index
            width: list.width
            height: implicitHeight
            title: modelData.name
            iconSource: modelData.image
            tileColor: Theme.tertiaryContainer
            onTapped: Router.push("new-download-content-detail", {}, body.bloc.alert(tile.index))
        }
    }
}
