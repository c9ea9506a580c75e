// The videos of one topic: the app bar with the topic's title over the body.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Rectangle {
    id: screen
    objectName: "viewContentScreen"

    required property string title
    required property string seriesId
    required property string groupId
    required property string unitId
    required property string topicId
    required property TopicsVidioBloc bloc

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    ViewContentBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        seriesId: screen.seriesId
        groupId: screen.groupId
        unitId: screen.unitId
        topicId: screen.topicId
    }
}
