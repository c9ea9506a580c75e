// One solution page, scrolling over the pager's watermark (ExamWatermark, drawn once beneath the
// pages): the chips "Correct", "Wrong", "Not Ans." (the verdict's one framed) and the question with
// its options and the two answer lines.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Flickable {
    id: page
    KeyScroll.enabled: true

    required property ResultAnalysisBloc bloc
    required property int index

    readonly property real unit: SizeConfig.unit
    readonly property var solution: bloc.solutionAt(index)
    readonly property int verdict: solution.verdict === undefined ? ResultAnalysisRules.NotAnswered : solution.verdict

    objectName: "solutionPage:" + index
    contentWidth: width
    contentHeight: Math.max(front.implicitHeight, height)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: front
        x: page.unit
        width: page.width - 2 * page.unit
        spacing: page.unit

        Row {
            objectName: "solutionChips"
            width: front.width
            spacing: page.unit
            TableHeaderItemWidget { objectName: "chipCorrect"; label: "Correct"; selected: page.verdict === ResultAnalysisRules.Correct
                frame: "#1BB75D" }
            TableHeaderItemWidget { objectName: "chipWrong"; label: "Wrong"; selected: page.verdict === ResultAnalysisRules.Wrong
                frame: Theme.error }
            TableHeaderItemWidget { objectName: "chipNotAnswered"; label: "Not Ans."
                selected: page.verdict === ResultAnalysisRules.NotAnswered; frame: "#2486D8" }
        }

        QAItemWidget { width: front.width }
    }

    // A status chip: lightly filled, rounded, the label in bold; selected, a frame of 2 pixels.
    component TableHeaderItemWidget: RoundedBox {
        id: chip
        property string label
        property bool selected
        property color frame
        width: (front.width - 2 * page.unit) / 3
        height: chipText.implicitHeight + 2 * page.unit
        radius: page.unit
        color: Qt.rgba(Theme.surfaceVariant.r, Theme.surfaceVariant.g, Theme.surfaceVariant.b, 0.8)
        border.width: chip.selected ? 2 : 0
        border.color: chip.frame
        Accessible.role: Accessible.StaticText
        Accessible.name: chip.label
        Accessible.selected: chip.selected
        ZLabel {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize, weight: Font.Bold })
        }
    }

    // The question (0xFF0029FF), the option tiles and the lines "Your Answer: " and "Correct Answer: ".
    component QAItemWidget: Column {
        id: qa
        spacing: page.unit

        ServiceHtmlText {
            objectName: "solutionQuestion"
            width: qa.width
            html: page.solution.question === undefined ? "" : page.solution.question
            color: "#0029FF"
            wrapMode: Text.Wrap
        }

        ListView {
            objectName: "solutionOptions"
            width: qa.width
            height: contentHeight
            interactive: false
            spacing: page.unit / 2
            model: page.solution.options === undefined ? [] : page.solution.options
            delegate: MCQWidget {
                required property var modelData
                width: qa.width
                letter: modelData.letter
                html: modelData.html
                highlight: modelData.highlight
            }
        }

        ZLabel {
            objectName: "solutionYourAnswer"
            width: qa.width
            wrapMode: Text.Wrap
            text: "Your Answer: " + (page.solution.yourAnswer === undefined ? "" : page.solution.yourAnswer)
            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: 2 * page.unit, weight: Font.Bold })
        }
        ZLabel {
            objectName: "solutionCorrectAnswer"
            width: qa.width
            wrapMode: Text.Wrap
            text: "Correct Answer: " + (page.solution.correctAnswer === undefined ? "" : page.solution.correctAnswer)
            color: "#4CAF50"
            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: 2 * page.unit, weight: Font.Bold })
        }
    }

    // An option tile, inert: the letter in a bordered box (green for the key, red for a wrong choice,
    // 0xFFF9F9F9 otherwise) and the option's HTML in a bordered box of 0xFFF9F9F9.
    component MCQWidget: Item {
        id: tile
        property string letter
        property string html
        property int highlight

        objectName: "option:" + letter
        implicitHeight: Math.max(letterBox.height, optionBox.height) + page.unit / 2

        RoundedBox {
            id: letterBox
            objectName: "optionLetter:" + tile.letter
            anchors.verticalCenter: parent.verticalCenter
            width: 4 * page.unit
            height: width
            radius: page.unit / 2
            border.width: 1
            border.color: Theme.outline
            color: tile.highlight === ResultAnalysisRules.Key ? "#1BB75D"
                 : tile.highlight === ResultAnalysisRules.WrongChoice ? Theme.error : "#F9F9F9"
            ZLabel {
                anchors.centerIn: parent
                text: tile.letter
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.DemiBold })
            }
        }
        RoundedBox {
            id: optionBox
            anchors { left: letterBox.right; leftMargin: page.unit; right: parent.right
                      verticalCenter: parent.verticalCenter }
            height: optionText.implicitHeight + page.unit
            radius: page.unit / 2
            border.width: 1
            border.color: Theme.outline
            color: "#F9F9F9"
            ServiceHtmlText {
                id: optionText
                objectName: "optionText:" + tile.letter
                x: page.unit / 2
                y: page.unit / 2
                width: parent.width - page.unit
                html: tile.html
                color: "#0029FF"
                wrapMode: Text.Wrap
            }
        }
    }
}
