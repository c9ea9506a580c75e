pragma ComponentBehavior: Bound
// The class series of a category: the two kind buttons and the list of the latest answer (rows of 20
// units, and a trailing row reading "Opps! Data not available at this moment." when there are none),
// with the progress indicator over them while a load runs. Loads its category when it is made.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries
import Zenvaro.Classroom

Item {
    id: body

    required property ClassroomCourseBloc bloc
    required property string categoryId

    readonly property real unit: SizeConfig.unit
    readonly property var rows: body.bloc.seriesRows

    // Opens the course detail of the series at `row`; a detail closed with true (a subscription)
    // reloads the list.
    function openDetail(row: int) {
        const query = {}
        for (const pair of body.bloc.detailQuery(row))
            query[pair[0]] = pair[1]
        Router.push("course-detail", query, null).then(result => {
            if (result === true && !body.bloc.closed)
                body.bloc.load(body.categoryId)
        })
    }

    Row {
        id: kinds
        y: body.unit
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: body.unit

        // The kind not chosen has a thin black outline here (the test-series list keeps the
        // theme's plain one).
        SeriesKindButton {
            objectName: "comboPacksButton"
            text: "Combo Packs"
            selected: body.bloc.selectedType === "combo"
            borderColor: selected ? "transparent" : "#000000"
            onClicked: body.bloc.changeType("combo", body.categoryId)
        }
        SeriesKindButton {
            objectName: "topicWiseButton"
            text: "Topic Wise"
            selected: body.bloc.selectedType === "indivisual"
            borderColor: selected ? "transparent" : "#000000"
            onClicked: body.bloc.changeType("indivisual", body.categoryId)
        }
    }

    ListView {
        id: list
        objectName: "classSeriesList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.top: kinds.bottom
        anchors.topMargin: body.unit
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: body.rows.length + 1

        delegate: Item {
            id: row
            required property int index
            readonly property bool trailing: row.index >= body.rows.length
            readonly property var series: trailing ? ({}) : body.rows[row.index]
            width: ListView.view.width
            height: 20 * body.unit

            ClassroomCourseListItemWidget {
                objectName: "classSeries" + row.index
                anchors.fill: parent
                visible: !row.trailing
                imageUrl: row.trailing ? "" : row.series.image
                title: row.trailing ? "" : row.series.title
                price: row.trailing ? 0 : row.series.price
                totalCount: row.trailing ? "" : row.series.totalVideos
                expiryText: row.trailing ? "" : row.series.expiry
                durations: row.trailing ? null : row.series.durations
                position: row.index
                onTapped: body.openDetail(row.index)
            }

            ZLabel {
                objectName: "classSeriesListEmpty"
                anchors.centerIn: parent
                visible: row.trailing && body.rows.length === 0
                text: "Opps! Data not available at this moment."
                font: Theme.bodyMedium
            }
        }
    }

    LoadingWidget {
        objectName: "classSeriesLoading"
        anchors.centerIn: parent
        visible: body.bloc.kind === ClassroomCourseBloc.Loading
    }

    Component.onCompleted: body.bloc.load(body.categoryId)
}
