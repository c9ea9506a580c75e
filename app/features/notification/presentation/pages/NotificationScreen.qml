// The student's notifications: the feature's own app bar (no bell) above the list.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Notification

Rectangle {
    id: screen
    objectName: "notificationScreen"

    // Provided by the route: a new holder per visit.
    required property NotifictionBloc bloc

    color: Theme.scaffoldBackground

    NotificationAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        onBack: Router.back()
    }

    NotificationBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
