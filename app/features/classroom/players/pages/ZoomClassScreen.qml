import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom.Players

// A live class: the meeting page, full page and without an app bar. It leaves by the back action:
// the "Leave" control in the top-left corner, Alt+Left and the mouse's back button, also while the
// page has the focus; Esc only while it has not (with the focus, Esc belongs to the meeting page).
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

    // The pointer moving over the page shows the way out for a while. The window delivers the hover
    // again whenever the page redraws under a pointer that stays still: only a new place counts.
    HoverHandler {
        id: pointer
        property point last
        onPointChanged: {
            const at = pointer.point.position
            if (at.x !== pointer.last.x || at.y !== pointer.last.y) {
                pointer.last = at
                leave.showForAWhile()
            }
        }
    }

    // The way out with a mouse: shown when the page opens and whenever the pointer moves, then
    // hidden after a few still seconds (unless the pointer or the keyboard is on it), so that it
    // covers none of the meeting page's own controls for long. Hidden, it takes no press.
    ZButton {
        id: leave
        objectName: "zoomClassLeave"
        property bool recentlyMoved: true
        function showForAWhile() {
            leave.recentlyMoved = true
            hideLater.restart()
        }

        x: SizeConfig.unit
        y: SizeConfig.unit
        visible: leave.recentlyMoved || leave.hovered || leave.activeFocus
        text: "Leave"
        color: "#CC202124"
        textColor: "white"
        hoverEnabled: true
        onClicked: Router.back()

        ClockTimer {
            id: hideLater
            interval: 3000
            running: true
            onTriggered: leave.recentlyMoved = false
        }
    }
}
