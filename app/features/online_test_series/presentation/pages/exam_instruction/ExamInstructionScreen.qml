// A test's instructions: its key figures, the legend of the question palette and "Start Exam".
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "examInstructionScreen"

    required property string quizId
    required property string seriesId
    // Provided by the route.
    required property ExamInstructionBloc bloc

    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Exam Instructions"
        onBack: Router.back()
    }

    ExamInstructionBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: footer.top }
        bloc: screen.bloc
        quizId: screen.quizId
        seriesId: screen.seriesId
    }

    ExamInstructionFooter {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        bloc: screen.bloc
        examId: screen.quizId
    }
}
