// One about page: the common app bar with the page's title above the page's body. The page screens
// name their route; title and page id come from the about table (AboutPages).
import QtQuick
import Zenvaro.Shared
import Zenvaro.About

Rectangle {
    id: screen
    objectName: "aboutPageScreen"

    // Provided by the route: a new holder per visit.
    required property OurOrganizationBloc bloc
    // The page's route in the about table.
    property string route
    // The page's body (given by the page screen with `bloc` and `pageId`) fills the area below the
    // app bar.
    default property alias body: bodyArea.data

    readonly property var page: AboutPages.page(route)
    readonly property string title: page.title ?? ""
    readonly property string pageId: page.id ?? ""

    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
        onBack: Router.back()
    }

    Item {
        id: bodyArea
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
    }
}
