// The detail of one class series: the body, the footer's one action, and the two dialogs (the
// subscription's greeting and the live session). Every back (the arrow, Esc, the mouse's back
// button, Alt+Left) leaves once, handing true to the opener when the student subscribed during the
// visit.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Rectangle {
    id: screen
    objectName: "courseDetailScreen"

    required property string title
    required property string series_id
    required property string study_type
    required property CourseDetailBloc bloc

    property bool leaving: false
    readonly property var user: AppBlocs.navigationBloc ? AppBlocs.navigationBloc.user : ({})

    color: Theme.background

    function openContent() {
        Router.push("free-course-content", screen.bloc.contentQuery(), null)
    }

    function openSession(title: string, url: string, message: string) {
        sessionDialog.sessionTitle = title
        sessionDialog.sessionUrl = url
        sessionDialog.message = message
        sessionDialog.open()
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
            switch (kind) {
            case CourseDetailBloc.Error:
                SnackBarUtil.showError(fields.message)
                break
            case CourseDetailBloc.SessionError:
                screen.openSession("", "", fields.message)
                break
            case CourseDetailBloc.SessionDetailLoaded:
                if (fields.hasSession)
                    screen.openSession(fields.title, fields.url, "")
                else
                    screen.openSession("", "", screen.bloc.noSessionText)
                break
            case CourseDetailBloc.CourseSubscribed:
                subscribeDialog.seriesTitle = screen.bloc.series.title
                subscribeDialog.seriesId = screen.bloc.series.id
                subscribeDialog.open()
                break
            default:
                break
            }
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    CourseDetailBodyScreen {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        bloc: screen.bloc
    }

    CourseDetailFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        bloc: screen.bloc
        onOpenContent: screen.openContent()
    }

    LoadingWidget {
        objectName: "courseDetailLoading"
        anchors.centerIn: parent
        visible: screen.bloc.kind === CourseDetailBloc.Loading
    }

    SubscribeClassCourseDialogWidget {
        id: subscribeDialog
        userName: screen.user.name || ""
        onAccepted: Router.push("free-course-content",
                                { title: subscribeDialog.seriesTitle, seriesId: subscribeDialog.seriesId }, null)
    }

    FenwyraSessionDialogWidget {
        id: sessionDialog
        bloc: screen.bloc
    }

    Component.onCompleted: screen.bloc.loadData(screen.study_type, screen.series_id)
}
