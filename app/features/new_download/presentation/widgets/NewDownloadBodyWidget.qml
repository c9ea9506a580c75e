pragma ComponentBehavior: Bound
// One page that scrolls as a whole: the three alert kinds, the "Latest Updates" banner and the
// latest alerts (the loading indicator in their place while a fetch runs; the tiles and the banner
// stay).
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Flickable {
    id: body
    objectName: "newDownloadBody"
    KeyScroll.enabled: true

    required property NewDownloadBloc bloc

    readonly property int kind: bloc.kind
    readonly property real unit: SizeConfig.unit

    clip: true
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: body.width

        Repeater {
            // Three fixed entries of this screen, not service data.
            model: [
                { title: "Job Alert", icon: "qrc:/assets/icons/job_alert.png", type: "job" },
                { title: "Exam Alert", icon: "qrc:/assets/icons/exam_alert.png", type: "exam" },
                { title: "Upcoming Batches", icon: "qrc:/assets/icons/download_content.png", type: "institute" }
            ]
            delegate: DownloadItemWidget2 {
                id: entry
                required property var modelData
                required property int index
                objectName: "alertKindTile" + index
                width: column.width
                height: implicitHeight
                title: modelData.title
                iconSource: modelData.icon
                tileColor: ListItemRules.downloadTileColor(index + 1)
                onTapped: Router.push("new-download-category", { title: entry.modelData.title,
                                                                  type: entry.modelData.type }, null)
            }
        }

        SectionBanner {
            objectName: "latestUpdatesBanner"
            width: column.width
            text: "Latest Updates"
        }

        LoadingWidget {
            width: column.width
            height: 10 * body.unit
            visible: body.kind === NewDownloadBloc.NewDownloadLoading
        }

        StateMessage {
            objectName: "latestUpdatesMessage"
            width: column.width
            visible: body.kind === NewDownloadBloc.NewDownloadError || body.kind === NewDownloadBloc.NewDownloadInitial
            text: body.kind === NewDownloadBloc.NewDownloadError ? body.bloc.message : "Unexpected State"
        }

        // As tall as all its tiles: the page scrolls, not the list.
        ListView {
            id: latest
            objectName: "latestUpdatesList"
            width: column.width
            height: contentHeight
            interactive: false
            visible: body.kind === NewDownloadBloc.NewDownloadLoaded
            model: visible ? body.bloc.alerts : []

            delegate: DownloadItemWidget3 {
                id: tile
                required property var modelData
                required property int index
                objectName: "latestUpdate" + index
                width: latest.width
                height: implicitHeight
                title: modelData.title
                iconSource: modelData.image
                tileColor: Theme.tertiaryContainer
                onTapped: Router.push("new-download-content-detail", {}, body.bloc.alert(tile.index))
            }
        }
    }
}
