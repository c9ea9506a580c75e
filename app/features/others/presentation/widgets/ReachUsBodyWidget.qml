// The centres grid: two columns of cells twice as wide as high, without spacing; a cell opens the
// centre's page with the centre as the route's extra object.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Item {
    id: body

    required property ReachUsBloc bloc

    Component.onCompleted: body.bloc.load()

    GridView {
        id: grid
        objectName: "reachUsGrid"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.bloc.kind === ReachUsBloc.ReachUsLoaded
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth / 2
        model: body.bloc.centres
        boundsBehavior: Flickable.StopAtBounds

        delegate: DownloadItemWidget3 {
            id: cell
            required property var modelData
            required property int index
            objectName: "reachUsCell" + index
            width: grid.cellWidth
            height: grid.cellHeight
            tileColor: "#58B3C9"
            iconSource: modelData.image
            title: modelData.title
            onTapped: Router.push("reach-us-branch", {}, cell.modelData.centre)
        }
    }

    LoadingWidget {
        objectName: "reachUsLoading"
        anchors.fill: parent
        visible: body.bloc.kind === ReachUsBloc.ReachUsLoading
    }

    ZLabel {
        objectName: "reachUsMessage"
        anchors.centerIn: parent
        visible: body.bloc.kind === ReachUsBloc.ReachUsError || body.bloc.kind === ReachUsBloc.ReachUsInitial
        text: body.bloc.kind === ReachUsBloc.ReachUsError ? "Error: " + body.bloc.message : "No data found"
    }
}
