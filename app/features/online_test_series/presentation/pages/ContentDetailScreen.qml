// The detail of one test series, with the footer's one action; a subscription opens the "Subscribed"
// dialog. Every back (the arrow, Esc, the mouse's back button, Alt+Left) leaves once, handing true to
// the opener when the student subscribed during the visit. A cart answer shows its message and opens
// the purchase of the chosen duration.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "contentDetailScreen"

    required property string title
    required property string series_id
    required property string study_type
    required property ContentDetailBloc bloc

    property bool leaving: false
    readonly property var user: AppBlocs.navigationBloc ? AppBlocs.navigationBloc.user : ({})

    color: Theme.background

    function openContent() {
        const query = {}
        for (const pair of screen.bloc.contentQuery())
            query[pair[0]] = pair[1]
        Router.push("content-topic", query, null)
    }

    BackAction.onTriggered: {
        if (screen.leaving)
            return
        screen.leaving = true
        if (screen.bloc.subscribed)
            Router.pop(true)
        else
            Router.pop()
    }

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ContentDetailBloc.Error) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === ContentDetailBloc.AddedToCart) {
                SnackBarUtil.showSuccess(fields.message)
                Router.push("buy-course", { title: screen.bloc.seriesTitle(), order_id: fields.orderId },
                            screen.bloc.purchaseExtra())
            } else if (kind === ContentDetailBloc.CourseSubscribed && screen.bloc.hasSeries) {
                const series = screen.bloc.series
                dialog.seriesTitle = series.title
                dialog.seriesId = series.id
                dialog.open()
            }
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    ContentDetailBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        bloc: screen.bloc
    }

    ContentDetailFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        bloc: screen.bloc
        onOpenContent: screen.openContent()
    }

    LoadingWidget {
        objectName: "detailLoading"
        anchors.centerIn: parent
        visible: screen.bloc.kind === ContentDetailBloc.Loading
    }

    SubscribeDialogWidget {
        id: dialog
        userName: screen.user.name || ""
        onAccepted: Router.push("content-topic", { title: dialog.seriesTitle, seriesId: dialog.seriesId }, null)
    }

    Component.onCompleted: screen.bloc.loadData(screen.study_type, screen.series_id)
}
