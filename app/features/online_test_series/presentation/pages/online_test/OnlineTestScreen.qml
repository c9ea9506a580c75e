// The timed test: the app bar with the countdown, one page per question (turned only by the
// screen's own controls), the palette sliding in from the right and the footer. At the deadline the
// modal time-out dialog opens above whatever is open; nothing is submitted then. Its "Okay" closes it
// with the finish or report dialog under it (the student stays and may still finish), or else
// leaves the test unsubmitted. While a test runs, closing the window asks first.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "onlineTestScreen"

    required property string examId
    required property string duration
    // Provided by the route.
    required property OnlineTestBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property bool loadFailed: !bloc.examLoaded && bloc.kind === OnlineTestBloc.Error
    // The message of the latest Error.
    property string errorMessage

    color: Theme.scaffoldBackground

    // A question page refuses the system back; with no question loaded it leaves as the arrow does.
    BackAction.enabled: !screen.bloc.examLoaded

    // The student chose to leave: the window closes without asking again.
    property bool leaving: false
    CloseAction.asks: screen.bloc.examLoaded && screen.bloc.kind !== OnlineTestBloc.ExamFinished && !screen.leaving
    CloseAction.onRequested: leaveDialog.open()

    // Turns the pager straight to page `index`; only a real page change tells the holder.
    function turnTo(index: int) {
        if (!screen.bloc.examLoaded || index < 0 || index >= screen.bloc.totalQuestions)
            return
        pager.positionViewAtIndex(index, ListView.Beginning)
        if (index !== screen.bloc.currentIndex)
            screen.bloc.changePage(index)
    }
    function openFinish() { finishDialog.open() }
    function openReport(questionId: string) {
        reportDialog.questionId = questionId
        reportDialog.open()
    }
    function closeDialogs() {
        palette.close()
        finishDialog.close()
        reportDialog.close()
    }

    ExamCountdown {
        id: countdown
        duration: screen.duration
        onTextChanged: if (started) screen.bloc.timeLeft = text
        onTimedOut: {
            palette.close()
            timeoutDialog.open()
        }
    }

    function startCountdown() {
        if (screen.bloc.examLoaded && !countdown.started) {
            screen.bloc.timeLeft = countdown.text
            countdown.start()
        }
    }

    Component.onCompleted: {
        pager.positionViewAtIndex(screen.bloc.currentIndex, ListView.Beginning)
        screen.bloc.loadExamData(screen.examId)
    }

    Connections {
        target: screen.bloc
        function onExamDataChanged() {
            screen.startCountdown()
        }
        function onStateEmitted(kind: int, fields: var) {
            if (kind === OnlineTestBloc.Error) {
                screen.errorMessage = fields.message
                SnackBarUtil.showError("Oops!\n" + fields.message)
            } else if (kind === OnlineTestBloc.QuestionReported) {
                SnackBarUtil.showSuccess(fields.message)
            } else if (kind === OnlineTestBloc.ExamFinished) {
                screen.closeDialogs()
                timeoutDialog.close()
                leaveDialog.close()
                Router.replace("result-analysis", { from: "exam", exam_id: screen.examId, result_id: fields.resultId })
            }
        }
    }

    OnlineTestAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        bloc: screen.bloc
        examId: screen.examId
        countdownText: countdown.text
        onBackTapped: {
            if (screen.bloc.examLoaded)
                screen.openFinish()
            else
                Router.back()
        }
        onFinishTapped: screen.openFinish()
        onPaletteTapped: palette.open()
    }

    Item {
        id: questionArea
        objectName: "questionArea"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: footer.top }
        clip: true

        ExamWatermark {
            phone: screen.bloc.userPhone
            visible: screen.bloc.examLoaded
        }

        ListView {
            id: pager
            objectName: "questionPager"
            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            // A view fills up to and including its edges, so the pages either side, which touch
            // them, would be made (and laid out) with every page too; a pixel in from each edge only
            // the page shown is.
            displayMarginBeginning: -1
            displayMarginEnd: -1
            reuseItems: true
            model: screen.bloc.examLoaded ? screen.bloc.questions : null
            delegate: OnlineTestBodyWidget {
                width: pager.width
                height: pager.height
                bloc: screen.bloc
                examId: screen.examId
                onReportTapped: (questionId) => screen.openReport(questionId)
            }
        }

        Column {
            objectName: "onlineTestLoadErrorView"
            anchors.centerIn: parent
            width: parent.width - 4 * screen.unit
            spacing: screen.unit
            visible: screen.loadFailed

            ZLabel {
                objectName: "onlineTestLoadError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screen.loadFailed ? screen.errorMessage : ""
            }
            BlueButtonWidget {
                objectName: "onlineTestTryAgainButton"
                anchors.horizontalCenter: parent.horizontalCenter
                pressAction: function() { screen.bloc.loadExamData(screen.examId) }
                ZLabel { text: "Try again"; color: Theme.onPrimary }
            }
        }

        LoadingWidget {
            anchors.centerIn: parent
            visible: screen.bloc.kind === OnlineTestBloc.Loading
        }
    }

    OnlineTestFooter {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        bloc: screen.bloc
        onTurn: (index) => screen.turnTo(index)
        onFinishRequested: screen.openFinish()
    }

    AttemptedInfoWidget {
        id: palette
        bloc: screen.bloc
        onJump: (index) => screen.turnTo(index)
    }

    FinishExamDialogWidget {
        id: finishDialog
        bloc: screen.bloc
        examId: screen.examId
        countdown: countdown
    }

    ReportQuestionDialogWidget {
        id: reportDialog
        bloc: screen.bloc
        examId: screen.examId
    }

    LeaveTestDialogWidget {
        id: leaveDialog
        // Above the time-out dialog too.
        z: 2
        onLeave: {
            screen.leaving = true
            screen.Window.window.close()
        }
    }

    ExamTimeoutDialogWidget {
        id: timeoutDialog
        // Above the finish and report dialogs.
        z: 1
        onOkay: {
            if (finishDialog.visible || reportDialog.visible) {
                finishDialog.close()
                reportDialog.close()
            } else {
                Router.pop()
            }
        }
    }
}
