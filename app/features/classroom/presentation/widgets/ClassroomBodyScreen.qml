pragma ComponentBehavior: Bound
// The classroom catalogue's list: a row of 15 units per category and one trailing row, which reads
// "Opps! Data not available at this moment." when there are no categories. A category opens its
// class series with its id, title and picture.
import QtQuick
import Zenvaro.Shared

ListView {
    id: list
    objectName: "classroomCategoryList"
    KeyScroll.enabled: true

    // The rows of CatalogueRules.categoryRows: "id", "title", "image", "hasCount", "count".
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

        ClassroomListItemWidget {
            objectName: "classroomCategory" + row.index
            anchors.fill: parent
            visible: !row.trailing
            position: row.index
            title: row.trailing ? "" : row.category.title
            description: ""
            imageUrl: row.trailing ? "" : row.category.image
            courseCount: !row.trailing && row.category.hasCount ? row.category.count : undefined
            onTapped: Router.push("classroom-course",
                                  { id: row.category.id, title: row.category.title, image: row.category.image },
                                  null)
        }

        ZLabel {
            objectName: "classroomCategoryListEmpty"
            anchors.centerIn: parent
            visible: row.trailing && list.rows.length === 0
            text: "Opps! Data not available at this moment."
            font: Theme.bodyMedium
        }
    }
}
