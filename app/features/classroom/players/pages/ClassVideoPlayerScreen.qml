import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom.Players

// One recorded class: the common app bar over the player.
Rectangle {
    id: screen
    objectName: "classVideoPlayerScreen"

    required property string title
    required property string videoUrl
    required property string type
    // Provided by the route; the player neither feeds nor reads it.
    required property ClassVideoPlayerBloc bloc

    color: "black"
    // The sound stops with the back action itself, not when the page is finally destroyed.
    BackAction.onTriggered: {
        body.player.pause()
        Router.pop()
    }

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
        onBack: Router.back()
    }

    WindowsVideoPlayerBodyWidget {
        id: body
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        videoUrl: screen.videoUrl
        type: screen.type
    }
}
