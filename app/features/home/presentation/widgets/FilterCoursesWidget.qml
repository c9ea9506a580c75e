// The four course-kind tiles in two columns. Three ask the holder for their kind's main categories
// (the dashboard page opens the catalogue when they arrive); "Free Content" opens its screen at once.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Grid {
    id: root
    objectName: "filterCourses"

    required property HomeBloc bloc
    readonly property real unit: SizeConfig.unit
    readonly property real tileWidth: Math.max(0, (width - leftPadding - rightPadding - columnSpacing) / 2)

    columns: 2
    rowSpacing: 2 * unit
    columnSpacing: unit
    leftPadding: 4 * unit
    rightPadding: 4 * unit

    GridItemWidget {
        objectName: "filterTileClassroom"
        width: root.tileWidth
        height: width / 3
        text: "Classroom"
        picture: "qrc:/assets/images/classroom.png"
        tileColor: "#58B3C9"
        onClicked: root.bloc.loadMainCategories("2")
    }
    GridItemWidget {
        objectName: "filterTileOnlineTestSeries"
        width: root.tileWidth
        height: width / 3
        text: "Online Test Series"
        picture: "qrc:/assets/images/online_test.png"
        tileColor: "#EEBF6C"
        onClicked: root.bloc.loadMainCategories("1")
    }
    GridItemWidget {
        objectName: "filterTileFreeContent"
        width: root.tileWidth
        height: width / 3
        text: "Free Content"
        picture: "qrc:/assets/images/free_content.png"
        tileColor: "#978FE1"
        onClicked: Router.push("free-download", {}, null)
    }
    GridItemWidget {
        objectName: "filterTileModules"
        width: root.tileWidth
        height: width / 3
        text: "Modules & Video Print"
        picture: "qrc:/assets/images/modules.png"
        tileColor: "#E88295"
        onClicked: root.bloc.loadMainCategories("4")
    }
}
