import QtQuick
import Zenvaro.Classroom.Players

// A live class: the meeting page, full page and without an app bar. It leaves by the back action
// only: Alt+Left and the mouse's back button, also while the page has the focus; Esc only while it
// has not (with the focus, Esc belongs to the meeting page).
Rectangle {
    id: screen
    objectName: "zoomClassScreen"

    required property string sessionUrl
    // Provided by the route; the page never reads it.
    required property ZoomClassBloc bloc

    color: "white"

    WindowsZoomClassBodyWidget {
        anchors.fill: parent
        url: ClassPlayers.meetingStartUrl(screen.sessionUrl)
    }
}
