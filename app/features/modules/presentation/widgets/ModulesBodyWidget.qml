pragma ComponentBehavior: Bound
// The catalogue's list: one tile per category (the colour of its position, the title as title and
// description, no count) and one trailing row, which reads "Opps! Data not available at this
// moment." when there are no categories.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

ListView {
    id: list
    objectName: "moduleCategoryList"
    KeyScroll.enabled: true

    required property mainCategoriesResponse categories
    readonly property var rows: ModulesRules.categoryRows(list.categories)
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
        height: row.trailing ? 10 * list.unit : 15 * list.unit

        ClassroomListItemWidget {
            objectName: "moduleCategoryRow" + row.index
            anchors.fill: parent
            visible: !row.trailing
            position: row.index
            title: row.trailing ? "" : row.category.title
            description: row.trailing ? "" : row.category.title
            imageUrl: row.trailing ? "" : row.category.image
            onTapped: Router.push("sub-modules", { id: row.category.id, title: row.category.title }, null)
        }

        ZLabel {
            objectName: "moduleCategoryListEmpty"
            anchors.centerIn: parent
            visible: row.trailing && list.rows.length === 0
            text: "Opps! Data not available at this moment."
            font: Theme.bodyMedium
        }
    }
}
