// The list of notifications in the service's order. Asks its holder for them once, when it is first
// shown; shows a progress indicator while they load, the holder's message when they could not be
// read, and "No notifications available" when there are none.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.Notification

Item {
    id: body
    objectName: "notificationBody"

    required property NotifictionBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property int kind: bloc.kind
    readonly property var notifications: bloc.notifications

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadNotifications()

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === NotifictionBloc.NotificationLoading
    }

    ZLabel {
        objectName: "notificationMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 4 * body.unit)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: body.kind !== NotifictionBloc.NotificationLoading && body.notifications.length === 0
        text: body.kind === NotifictionBloc.NotificationError ? body.bloc.message
                                                               : "No notifications available"
    }

    ListView {
        id: list
        objectName: "notificationList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.fill: parent
        visible: body.notifications.length > 0
        model: body.notifications
        clip: true
        topMargin: 1.5 * body.unit
        bottomMargin: 1.5 * body.unit
        spacing: body.unit

        delegate: Item {
            id: row
            required property var modelData
            width: list.width
            height: item.height

            NotificationItem {
                id: item
                x: 1.5 * body.unit
                width: parent.width - 3 * body.unit
                notification: row.modelData
                onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
            }
        }
    }
}
