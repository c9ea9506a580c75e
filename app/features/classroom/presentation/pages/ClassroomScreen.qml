// The classroom's catalogue: the main categories of the classroom that the opener handed over, each
// opening its class series.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries
import Zenvaro.Classroom

Rectangle {
    id: screen
    objectName: "classroomScreen"

    required property mainCategoriesResponse extra

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Classroom"
        onBack: Router.back()
    }

    ClassroomBodyScreen {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rows: CatalogueRules.categoryRows(screen.extra)
    }
}
