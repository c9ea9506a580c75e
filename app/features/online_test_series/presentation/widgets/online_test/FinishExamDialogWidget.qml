// "Exam Review": the figures of the attempt as they were when the dialog opened, "Resume Exam" and
// "Finish Exam". A tap outside closes it; it closes itself when the attempt is accepted and stays
// open, figures unchanged, when the submission fails. With no question loaded the counts read 0
// and "Finish Exam" sends nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Popup {
    id: dialog
    objectName: "finishExamDialog"

    required property OnlineTestBloc bloc
    required property string examId
    required property ExamCountdown countdown

    readonly property real unit: SizeConfig.unit

    // The figures, read when the dialog opens.
    property string timeLeft
    property int total
    property int visited
    property int notVisited
    property int attempted
    property int skipped

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 2 * unit
    y: Math.max(2 * unit, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width - 4 * unit : 0
    height: Math.min(implicitHeight, parent ? parent.height - 4 * unit : implicitHeight)
    padding: 0
    // The loading layer is a second child: the size comes from the content alone.
    contentWidth: width
    contentHeight: content.implicitHeight

    onAboutToShow: {
        finishButton.focus = true
        const loaded = dialog.bloc.examLoaded
        dialog.timeLeft = loaded && dialog.countdown.started ? dialog.countdown.text : dialog.bloc.timeLeft
        dialog.total = dialog.bloc.totalQuestions
        dialog.visited = loaded ? dialog.bloc.visitedQuestions : 0
        dialog.notVisited = loaded ? dialog.bloc.notVisitedQuestions : 0
        dialog.attempted = loaded ? dialog.bloc.attemptedQuestions : 0
        dialog.skipped = loaded ? dialog.bloc.notAttemptedQuestions : 0
    }

    Connections {
        target: dialog.bloc
        function onStateEmitted(kind: int) {
            if (kind === OnlineTestBloc.ExamFinished)
                dialog.close()
        }
    }

    background: Rectangle {
        color: Theme.secondaryContainer.a > 0 ? Theme.secondaryContainer : Theme.secondary
        radius: dialog.unit
    }

    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: "Exam Review"
        implicitWidth: dialog.width
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            padding: 1.5 * dialog.unit
            spacing: dialog.unit

            ZLabel {
                objectName: "finishDialogTitle"
                text: "Exam Review"
                font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                                weight: Font.Bold })
            }

            Rectangle {
                width: content.width - 2 * content.padding
                height: grid.implicitHeight + 2 * dialog.unit
                radius: 2 * dialog.unit
                color: Theme.outlineVariant

                Grid {
                    id: grid
                    x: dialog.unit
                    y: dialog.unit
                    columns: 2
                    rowSpacing: dialog.unit
                    readonly property real cell: (parent.width - 2 * dialog.unit) / 2

                    ListItemWidget {
                        objectName: "finishTimeLeft"; width: grid.cell
                        value: dialog.timeLeft; label: "Time Left (in min)"
                        image: "qrc:/assets/icons/time_left.png"
                    }
                    ListItemWidget {
                        objectName: "finishTotal"; width: grid.cell
                        value: String(dialog.total); label: "Total Question"
                        image: "qrc:/assets/icons/total_question.png"
                    }
                    ListItemWidget {
                        objectName: "finishVisited"; width: grid.cell
                        value: String(dialog.visited); label: "Question Visited"
                        image: "qrc:/assets/icons/question_visited.png"
                    }
                    ListItemWidget {
                        objectName: "finishNotVisited"; width: grid.cell
                        value: String(dialog.notVisited); label: "Question not Visited"
                        image: "qrc:/assets/icons/question_not_visited.png"
                    }
                    ListItemWidget {
                        objectName: "finishAttempted"; width: grid.cell
                        value: String(dialog.attempted); label: "Attempted Question"
                        image: "qrc:/assets/icons/attempted_question.png"
                    }
                    ListItemWidget {
                        objectName: "finishSkipped"; width: grid.cell
                        value: String(dialog.skipped); label: "Skipped Question"
                        image: "qrc:/assets/icons/marked_question.png"
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: dialog.unit
                BlueButtonWidget {
                    objectName: "resumeExamButton"
                    pressAction: function() { dialog.close() }
                    ZLabel { text: "Resume Exam"; color: Theme.onPrimary }
                }
                BlueButtonWidget {
                    id: finishButton
                    objectName: "finishExamButton"
                    // The dialog's own action has the keyboard whenever it opens.
                    focus: true
                    pressAction: function() {
                        if (dialog.bloc.examLoaded)
                            dialog.bloc.finishExam(dialog.examId)
                    }
                    ZLabel { text: "Finish Exam"; color: Theme.onPrimary }
                }
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: dialog.bloc.kind === OnlineTestBloc.Loading
    }

    // A figure: the picture before the value, the label under the value.
    component ListItemWidget: Row {
        id: entry
        property string value
        property string label
        property url image
        spacing: dialog.unit
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 2.5 * dialog.unit
            height: width
            source: entry.image
            fillMode: Image.PreserveAspectFit
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            ZLabel {
                objectName: entry.objectName + "Value"
                text: entry.value
                font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                weight: Font.Bold })
            }
            ZLabel { text: entry.label }
        }
    }
}
