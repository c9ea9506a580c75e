pragma ComponentBehavior: Bound
// The series of a category: the two kind buttons and the list of the latest answer (rows of 20
// units), with the progress indicator over the middle while a load runs; buttons and rows stay usable.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: body

    required property GetseriesStateBloc bloc
    required property string categoryId

    readonly property real unit: SizeConfig.unit

    // Opens the detail of the series at `row`; a detail closed with true (a subscription) reloads the list.
    function openDetail(row: int) {
        const query = {}
        for (const pair of body.bloc.detailQuery(row))
            query[pair[0]] = pair[1]
        Router.push("series-content-detail", query, null).then(result => {
            if (result === true && !body.bloc.closed)
                body.bloc.load(body.categoryId)
        })
    }

    Row {
        id: kinds
        y: body.unit
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: body.unit

        SeriesKindButton {
            objectName: "comboPacksButton"
            text: "Combo Packs"
            selected: body.bloc.selectedType === "combo"
            onClicked: body.bloc.changeType("combo", body.categoryId)
        }
        SeriesKindButton {
            objectName: "topicWiseButton"
            text: "Topic Wise"
            selected: body.bloc.selectedType === "indivisual"
            onClicked: body.bloc.changeType("indivisual", body.categoryId)
        }
    }

    ListView {
        id: list
        objectName: "seriesList"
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
        model: body.bloc.seriesRows

        delegate: TestSeriesListItemWidget {
            id: row
            required property int index
            required property var modelData
            objectName: "seriesRow" + row.index
            width: ListView.view.width
            height: 20 * body.unit
            imageUrl: row.modelData.image
            title: row.modelData.title
            price: row.modelData.price
            totalCount: row.modelData.totaltest
            expiryText: row.modelData.expiry
            durations: row.modelData.durations
            position: row.index
            onTapped: body.openDetail(row.index)
        }
    }

    LoadingWidget {
        objectName: "seriesLoading"
        anchors.centerIn: parent
        visible: body.bloc.kind === GetseriesStateBloc.Loading
    }
}
