// The index grid: one tile per about page in two columns, each tile twice as wide as high. A tap
// goes to the page's route, so the stack becomes root, index, page.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.About

Item {
    id: body
    objectName: "aboutBody"

    readonly property real unit: SizeConfig.unit
    // By the tile's position modulo 4.
    readonly property list<color> colours: ["#58B3C9", "#EEBF6C", "#978FE1", "#E88295"]
    readonly property list<url> images: [
        "qrc:/assets/images/classroom.png",
        "qrc:/assets/images/online_test.png",
        "qrc:/assets/images/free_content.png",
        "qrc:/assets/images/modules.png"
    ]
    readonly property real margin: 1.5 * unit
    readonly property real gap: unit

    GridView {
        id: grid
        objectName: "aboutGrid"
        KeyScroll.enabled: true
        // The right margin leaves room for the gap that each cell keeps on its right.
        anchors { fill: parent; leftMargin: body.margin; rightMargin: body.margin - body.gap }
        topMargin: body.margin
        bottomMargin: body.margin
        clip: true
        cellWidth: Math.floor(width / 2)
        cellHeight: (cellWidth - body.gap) / 2 + body.gap
        model: AboutPages.tiles

        delegate: GridItemWidget {
            required property int index
            required property var modelData
            objectName: "aboutTile:" + modelData.route
            width: grid.cellWidth - body.gap
            height: grid.cellHeight - body.gap
            text: modelData.text
            color: body.colours[index % 4]
            imageSource: body.images[index % 4]
            onTapped: Router.go(modelData.route)
        }
    }
}
