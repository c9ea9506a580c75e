// The root screen's body: starts the first load, reacts to the holder's states (error messages, the
// sign-out of an expired session, the badge count of each dashboard) and shows the dashboard, the
// "Data not available" view after a failed one, or nothing before the first answer, under the loading
// indicator while a request runs. The indicator takes no input: taps reach the content beneath.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: body
    objectName: "homeBody"

    required property HomeBloc bloc
    property bool pageIsCurrent: true
    readonly property real unit: SizeConfig.unit

    // The request goes out before the dashboard is made: the service answers while the page is
    // being built instead of after it.
    Component.onCompleted: {
        bloc.loadUserData()
        dashboard.setSource("HomeDashboardPage.qml", { bloc: body.bloc })
    }

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            const nav = AppBlocs.navigationBloc
            if (kind === HomeBloc.Error) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === HomeBloc.ExpireSession) {
                // Signed out without a message: the session owner clears the store and goes to "/".
                if (nav)
                    nav.signOut()
            } else if (kind === HomeBloc.Loaded) {
                if (nav)
                    nav.setNotificationCount(fields.notificationCount)
            }
        }
    }

    // The dashboard is made once (right after the first request) and shown while the latest answer
    // is a dashboard, so its sections keep their state (the carousels' pages) from one dashboard to
    // the next.
    Loader {
        id: dashboard
        anchors.fill: parent
        visible: body.bloc.hasDashboard
    }
    Binding {
        target: dashboard.item
        property: "pageIsCurrent"
        value: body.pageIsCurrent && body.bloc.hasDashboard
        when: dashboard.item !== null
    }

    Item {
        objectName: "dataNotAvailable"
        anchors.fill: parent
        visible: body.bloc.hasHomeResponse && !body.bloc.hasDashboard

        Column {
            anchors.centerIn: parent
            width: parent.width - 4 * body.unit
            spacing: 2 * body.unit
            ZLabel {
                objectName: "dataNotAvailableText"
                width: parent.width
                text: "Data not available at this moment. Please try again."
                font: Theme.titleMedium
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            ZOutlinedButton {
                objectName: "tryAgainButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try again"
                textColor: Theme.primary
                onClicked: body.bloc.loadUserData()
            }
        }
    }

    LoadingWidget {
        objectName: "homeLoading"
        anchors.fill: parent
        visible: body.bloc.kind === HomeBloc.Loading
        enabled: false
    }
}
