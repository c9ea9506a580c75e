import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom.Players

// A class on the video-hosting service: the app bar while the holder's flag is set, and the shared
// player given the link's video id ("" when the link gives none).
Rectangle {
    id: screen
    objectName: "classYoutubePlayerScreen"

    required property string title
    required property string videoUrl
    required property ClassYoutubePlayerDartBloc bloc

    color: "black"

    ComonAppbarWidget {
        id: appBar
        objectName: "classYoutubeAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: screen.bloc.appBarShown
        height: visible ? implicitHeight : 0
        title: screen.title
        onBack: Router.back()
    }

    WindowsClassYoutubePlayerBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        videoId: ClassPlayers.videoIdOf(screen.videoUrl)
    }
}
