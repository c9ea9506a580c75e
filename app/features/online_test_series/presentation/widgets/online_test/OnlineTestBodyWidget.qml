// One question page of the test, a delegate of the pager over `bloc.questions`: the subject with
// "Report", the marks cards and the question with its answers (QAItemWidget), over the screen's
// watermark (the same on every page, so drawn once beneath the pager, not made with each page).
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: page

    // The row of the pager's model: the global index, the question and its answer list.
    required property int index
    required property var question
    required property var answer
    required property OnlineTestBloc bloc
    required property string examId

    signal reportTapped(string questionId)

    readonly property real unit: SizeConfig.unit

    objectName: "questionPage:" + page.index
    clip: true

    ListView.onReused: scroller.contentY = 0

    Flickable {
        id: scroller
        objectName: "questionScroll:" + page.index
        KeyScroll.enabled: true
        anchors { fill: parent; margins: page.unit }
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: scroller.width
            spacing: page.unit

            Item {
                width: column.width
                height: Math.max(subjectButton.implicitHeight, reportButton.implicitHeight)
                BlueButtonWidget {
                    id: subjectButton
                    objectName: "subjectButton:" + page.index
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    // Shows the subject; a tap does nothing.
                    pressAction: function() {}
                    ZLabel {
                        text: String(page.question.subject ?? "").toUpperCase()
                        color: Theme.onPrimary
                    }
                }
                ZTextButton {
                    id: reportButton
                    objectName: "reportButton:" + page.index
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: "Report"
                    color: "#EB984D"
                    font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                    weight: Font.Bold })
                    onClicked: page.reportTapped(String(page.question.id ?? "0"))
                }
            }

            Row {
                spacing: page.unit
                Rectangle {
                    color: "#F9F9F9"
                    radius: page.unit / 2
                    width: positive.implicitWidth + 2 * page.unit
                    height: positive.implicitHeight + page.unit
                    ZLabel {
                        id: positive
                        objectName: "positiveMarks:" + page.index
                        anchors.centerIn: parent
                        color: "#1BB75D"
                        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                        weight: Font.DemiBold })
                        text: "+ve Marks: " + OnlineTestRules.positiveMarks(page.question.questionMark)
                    }
                }
                Rectangle {
                    color: "#F9F9F9"
                    radius: page.unit / 2
                    width: negative.implicitWidth + 2 * page.unit
                    height: negative.implicitHeight + page.unit
                    ZLabel {
                        id: negative
                        objectName: "negativeMarks:" + page.index
                        anchors.centerIn: parent
                        color: Theme.error
                        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                        weight: Font.DemiBold })
                        text: "-ve Marks: " + OnlineTestRules.negativeMarks(page.question.negativeMark)
                    }
                }
            }

            QAItemWidget {
                width: column.width
            }
        }
    }

    // The question box and its answers: option tiles, or the field of a range answer.
    component QAItemWidget: Column {
        id: qa
        spacing: page.unit

        RoundedBox {
            width: qa.width
            height: questionText.implicitHeight + 2 * page.unit
            color: "#F9F9F9"
            radius: page.unit
            border.width: 1
            border.color: Theme.outlineVariant
            ServiceHtmlText {
                id: questionText
                objectName: "questionText:" + page.index
                x: page.unit
                y: page.unit
                width: parent.width - 2 * page.unit
                color: Theme.error
                font: Theme.bodyLarge
                // The number is ours; the question is the service's HTML, always the English one.
                html: (page.index + 1) + ". " + String(page.question.question ?? "")
            }
        }

        ZTextField {
            id: range
            objectName: "rangeAnswer:" + page.index
            visible: page.question.rangeAnswer === true
            width: qa.width
            placeholderText: "Enter your answer"
            // The stored answer reaches the field when the page is built or the answer changes
            // elsewhere ("Clear"); an edit comes back equal to the text and leaves caret and
            // composition alone.
            readonly property string stored: page.answer && page.answer.length > 0 ? page.answer[0] : ""
            onStoredChanged: if (text !== stored) text = stored
            Component.onCompleted: text = stored
            onTextEdited: page.bloc.chooseAnswer(page.index, [text])
        }

        ListView {
            id: options
            objectName: "options:" + page.index
            visible: page.question.rangeAnswer !== true
            width: qa.width
            height: contentHeight
            interactive: false
            spacing: page.unit / 2
            model: optionRows
            delegate: MCQWidget {
                width: options.width
            }
        }
    }

    // The pager reuses its page for the next question, and the option tiles stay with it: the next
    // question's options are written into the rows the tiles show (a tile is made only for a row
    // more than the page had). A range question leaves the last rows, hidden with the list.
    ListModel {
        id: optionRows
    }
    function showOptions() {
        if (page.question.rangeAnswer === true)
            return
        const list = page.question.options ?? []
        for (let i = 0; i < list.length; ++i) {
            const row = { letter: String(list[i].letter ?? ""), text: String(list[i].text ?? ""),
                          textHindi: String(list[i].textHindi ?? "") }
            if (i < optionRows.count)
                optionRows.set(i, row)
            else
                optionRows.append(row)
        }
        if (optionRows.count > list.length)
            optionRows.remove(list.length, optionRows.count - list.length)
    }
    onQuestionChanged: showOptions()
    Component.onCompleted: showOptions()

    // One option tile: the letter and the option's HTML, in the shown language.
    component MCQWidget: Item {
        id: tile
        required property string letter
        required property string text
        required property string textHindi
        readonly property bool selected: page.answer !== undefined && page.answer.indexOf(letter) >= 0

        objectName: "option:" + page.index + ":" + letter
        implicitHeight: Math.max(letterBox.height, optionBox.height)

        Accessible.role: Accessible.Button
        Accessible.name: tile.letter + " " + optionText.plainText
        Accessible.onPressAction: tile.tap()
        KeyPress.onActivated: tile.tap()

        function tap() {
            page.bloc.chooseAnswer(page.index, page.bloc.tappedAnswer(page.index, tile.letter))
        }

        RoundedBox {
            id: letterBox
            objectName: "optionLetter:" + page.index + ":" + tile.letter
            width: 3.5 * page.unit
            height: width
            radius: page.unit / 2
            color: tile.selected ? "#EEBF6C" : "#F9F9F9"
            ZLabel {
                objectName: "optionLetterText:" + page.index + ":" + tile.letter
                anchors.centerIn: parent
                text: tile.letter
                color: "#0029FF"
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.DemiBold })
            }
        }
        RoundedBox {
            id: optionBox
            anchors { left: letterBox.right; leftMargin: page.unit; right: parent.right }
            height: optionText.implicitHeight + page.unit
            radius: page.unit / 2
            color: tile.selected ? "#EEBF6C" : "#F9F9F9"
            ServiceHtmlText {
                id: optionText
                objectName: "optionText:" + page.index + ":" + tile.letter
                x: page.unit / 2
                y: page.unit / 2
                width: parent.width - page.unit
                color: "#0029FF"
                font: Theme.bodyLarge
                html: page.bloc.language === "ENG" ? tile.text : tile.textHindi
            }
        }
        // A mouse area, not a pointer handler: a modal dialog above the page must keep taps away.
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tap()
        }
    }
}
