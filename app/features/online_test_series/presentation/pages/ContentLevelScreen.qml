// One level of a content tree: the app bar with the route's title over the level's body. The level's
// own screens (ContentTopicScreen, ...) declare their route's ids and hand them over in `ids`, keyed
// by their query keys; the level's holder builds its request from them when the screen is shown.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen

    required property string title
    required property ContentLevelBloc bloc
    // The route's ids: {"seriesId": ..., "groupId": ..., "unitId": ...} as far as the level reads them.
    property var ids: ({})

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    ContentLevelBodyWidget {
        objectName: "levelBody"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
    }

    Component.onCompleted: screen.bloc.fetch(screen.ids)
}
