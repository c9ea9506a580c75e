// The report of one attempt: the app bar over the body. An ordinary back request leaves with the
// result true; the app bar's arrow leaves without one; either leaves once. Over an open dialog the
// back request acts on the dialog: the feedback one closes; the video one takes Esc itself and
// closes, and no other back request leaves the screen under it.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "resultAnalysisPage"

    required property string from
    required property var exam_id
    required property var result_id
    // Provided by the route.
    required property ResultAnalysisBloc bloc

    // Set by the first way out, so that no second pop follows.
    property bool leaving: false

    color: Theme.scaffoldBackground

    function leave(result: var) {
        if (screen.leaving)
            return
        screen.leaving = true
        if (result === undefined)
            Router.pop()
        else
            Router.pop(result)
    }

    BackAction.onTriggered: {
        if (body.feedbackOpen)
            body.closeFeedback()
        else if (!body.videoOpen)
            screen.leave(true)
    }

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Result Analysis"
        onBack: screen.leave(undefined)
    }

    ResultAnalysisBodyWidget {
        id: body
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        examId: screen.exam_id
        resultId: screen.result_id
    }
}
