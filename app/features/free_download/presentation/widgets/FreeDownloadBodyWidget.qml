pragma ComponentBehavior: Bound
// The categories as numbered tiles (the number picks the tile's icon and colour and is not shown):
// the loading indicator while they load, the error text centred when they could not be read.
import QtQuick
import Zenvaro.Shared
import Zenvaro.FreeDownload

Item {
    id: body
    objectName: "freeDownloadBody"

    required property FreeDownloadBloc bloc

    readonly property int kind: bloc.kind

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadFreeDownloadData()

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === FreeDownloadBloc.Loading
    }

    ZLabel {
        objectName: "freeDownloadMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 4 * SizeConfig.unit)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: body.kind === FreeDownloadBloc.Error
        text: body.bloc.message
    }

    ListView {
        id: list
        objectName: "freeDownloadList"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.kind === FreeDownloadBloc.Loaded
        model: body.bloc.categories
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: DownloadItemWidget {
            id: tile
            required property var modelData
            required property int index
            objectName: "freeDownloadTile" + index
            width: list.width
            height: implicitHeight
            title: modelData.title
            position: index + 1
            onTapped: Router.push("free-download-content", { title: tile.modelData.title, id: tile.modelData.id },
                                  null)
        }
    }
}
