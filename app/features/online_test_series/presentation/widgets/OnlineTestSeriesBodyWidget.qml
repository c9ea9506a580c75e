pragma ComponentBehavior: Bound
// The catalogue's list: a row of 15 units per category and one trailing row, which reads "Opps! Data
// not available at this moment." when there are no categories.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

ListView {
    id: list
    objectName: "categoryList"
    KeyScroll.enabled: true

    // The rows of CatalogueRules.categoryRows.
    property var rows: []
    readonly property real unit: SizeConfig.unit

    clip: true
    model: list.rows.length + 1
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: row
        required property int index
        readonly property bool trailing: row.index >= list.rows.length
        readonly property var category: trailing ? ({}) : list.rows[row.index]
        width: ListView.view.width
        height: 15 * list.unit

        OnlineTestListItemWidget {
            objectName: "categoryRow" + row.index
            anchors.fill: parent
            visible: !row.trailing
            index: row.index
            title: row.trailing ? "" : row.category.title
            imageUrl: row.trailing ? "" : row.category.image
            hasCount: !row.trailing && row.category.hasCount
            count: row.trailing ? "" : row.category.count
            onTapped: Router.push("series-content", { id: row.category.id, title: row.category.title }, null)
        }

        ZLabel {
            objectName: "categoryListEmpty"
            anchors.centerIn: parent
            visible: row.trailing && list.rows.length === 0
            text: "Opps! Data not available at this moment."
            font: Theme.bodyMedium
        }
    }
}
