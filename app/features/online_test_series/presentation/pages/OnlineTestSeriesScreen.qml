// The test-series catalogue: the main categories of the test series that the opener handed over,
// each opening its series.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "onlineTestSeriesScreen"

    required property mainCategoriesResponse extra

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Online Test Series"
        onBack: Router.back()
    }

    OnlineTestSeriesBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rows: CatalogueRules.categoryRows(screen.extra)
    }
}
