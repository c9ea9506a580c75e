pragma ComponentBehavior: Bound
// The body of every content level: "No Data Available" before the answer, the progress indicator
// while it loads, the rows (label and count; dividers where the level has them) once loaded, and
// "Error: " with the failure's text after a failure. A row opens the level's next route.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: body

    required property ContentLevelBloc bloc

    readonly property real unit: SizeConfig.unit

    function open(row: int) {
        const query = {}
        for (const pair of body.bloc.nextQuery(row))
            query[pair[0]] = pair[1]
        Router.push(body.bloc.nextRoute, query, null)
    }

    ZLabel {
        objectName: "levelText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * body.unit)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: body.bloc.phase === ContentLevelBloc.Initial || body.bloc.phase === ContentLevelBloc.Error
        text: body.bloc.text
    }

    LoadingWidget {
        objectName: "levelLoading"
        anchors.centerIn: parent
        visible: body.bloc.phase === ContentLevelBloc.Loading
    }

    ListView {
        id: list
        objectName: "levelList"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.bloc.phase === ContentLevelBloc.Loaded
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: body.bloc.rows

        delegate: Column {
            id: row
            required property int index
            required property var modelData
            width: ListView.view.width

            ComonListItemWidget2 {
                objectName: "levelRow" + row.index
                width: parent.width
                title: row.modelData.title
                label: row.modelData.label
                value: row.modelData.value
                onTapped: body.open(row.index)
            }
            Rectangle {
                width: parent.width
                height: visible ? 1 : 0
                visible: body.bloc.dividers && row.index < list.count - 1
                color: Theme.outlineVariant
            }
        }
    }
}
