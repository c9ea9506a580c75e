// The tests of one topic: the app bar with the topic's title and the list body.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "startTestScreen"

    required property string title
    required property string seriesId
    required property string groupId
    required property string unitId
    required property string topicId
    // Provided by the route.
    required property StartTestBloc bloc

    // The list's page is the one on top (not covered by the instructions, a test or a report).
    readonly property bool pageCurrent: Router.currentPage !== null && Router.currentPage.screen === screen

    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
        onBack: Router.back()
    }

    StartTestBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        seriesId: screen.seriesId
        groupId: screen.groupId
        unitId: screen.unitId
        topicId: screen.topicId
        pageCurrent: screen.pageCurrent
    }
}
