// The instructions' body by state: the loading indicator, the failure's message, or the three key
// figures and the general instructions. It asks for the figures once, when it is made.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: body

    required property ExamInstructionBloc bloc
    required property string quizId
    required property string seriesId

    readonly property real unit: SizeConfig.unit
    readonly property int kind: bloc.kind

    ExamInstructionBodyController {
        bloc: body.bloc
        quizId: body.quizId
        seriesId: body.seriesId
    }

    LoadingWidget {
        objectName: "examInstructionLoading"
        anchors.centerIn: parent
        visible: body.kind === ExamInstructionBloc.ExamInstructionLoading
    }

    ZLabel {
        objectName: "examInstructionError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * body.unit)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: body.kind === ExamInstructionBloc.ExamInstructionError
        readonly property var stateFields: body.bloc.fields
        text: visible ? (stateFields.message ?? "") : ""
    }

    Flickable {
        id: flick
        objectName: "examInstructionContent"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.kind === ExamInstructionBloc.ExamInstructionLoaded
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: flick.width
            padding: body.unit
            spacing: body.unit
            readonly property real innerWidth: width - leftPadding - rightPadding
            readonly property var figures: flick.visible ? body.bloc.fields : ({})

            CustomContainer {
                objectName: "questionsFigure"
                width: column.innerWidth
                title: "No. of Questions"
                value: column.figures.totalquestion ?? "0"
                image: "qrc:/assets/icons/question.png"
            }
            CustomContainer {
                objectName: "timingFigure"
                width: column.innerWidth
                title: "Timing (in minutes)"
                value: column.figures.deauration ?? "0"
                image: "qrc:/assets/icons/timing.png"
            }
            CustomContainer {
                objectName: "marksFigure"
                width: column.innerWidth
                title: "Total Marks"
                value: column.figures.totalmarks ?? "0"
                image: "qrc:/assets/icons/marks.png"
            }

            Rectangle {
                objectName: "generalInstructions"
                width: column.innerWidth
                height: legend.implicitHeight
                color: Theme.surface
                border.color: "#000000"
                border.width: 1
                radius: body.unit

                Column {
                    id: legend
                    width: parent.width
                    padding: body.unit
                    spacing: body.unit / 2

                    ZLabel {
                        text: "General Instructions"
                        font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                        weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
                    }
                    CustomListTile {
                        width: legend.width - 2 * body.unit
                        text: "You have not visited the question yet."
                        color: Theme.primaryContainer
                    }
                    CustomListTile {
                        width: legend.width - 2 * body.unit
                        text: "You have not answer the question."
                        color: Theme.error
                    }
                    CustomListTile {
                        width: legend.width - 2 * body.unit
                        text: "You have answer the question."
                        color: "#1BB75D"
                    }
                    CustomListTile {
                        width: legend.width - 2 * body.unit
                        text: "You have not answered the question but have marked the question for review."
                        color: "#FFA2E5"
                    }
                    CustomListTile {
                        width: legend.width - 2 * body.unit
                        text: "You have answered the question but have marked the question for review."
                        color: "#FFFF00"
                    }
                }
            }
        }
    }
}
