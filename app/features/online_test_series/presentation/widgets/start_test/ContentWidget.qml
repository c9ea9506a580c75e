// One test card of the start-test list: the picture, the title with the attempt lines, the dates,
// "Start Exam" while attempts are left, and the student's past results when the card is open. The
// texts come ready from the list (StartTestListModel), so a refresh redraws exactly what changed.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared

Item {
    id: card

    property string testId: "0"
    property string title: ""
    property string imageUrl: ""
    property string attemptsLine: ""
    property string usedLine: ""
    property string remainingLine: ""
    property string startLine: ""
    property string lastLine: ""
    property bool canStart: false
    property bool hasResults: false
    // The results, the last attempt first: [{resultId, givenLine, scoreLine, rankLine}].
    property var results: []
    // This card's results are open.
    property bool expanded: false

    signal startRequested()
    signal resultsToggled()
    signal reportRequested(string resultId)

    readonly property real unit: SizeConfig.unit
    readonly property font boldBody: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                               weight: Font.Bold, letterSpacing: Theme.bodyMedium.letterSpacing })

    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: parent.width
        padding: card.unit
        spacing: card.unit
        readonly property real innerWidth: width - leftPadding - rightPadding

        Row {
            width: content.innerWidth
            spacing: card.unit

            Item {
                width: (parent.width - parent.spacing) / 3
                height: 10 * card.unit
                // A light shadow under the picture's box.
                Rectangle {
                    anchors { fill: parent; topMargin: 2; leftMargin: 1; rightMargin: -1; bottomMargin: -2 }
                    radius: card.unit
                    color: "#26000000"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: card.unit
                    color: "#62CFF4"
                    clip: true
                    NetworkImageWidget {
                        objectName: "testCardImage"
                        anchors.fill: parent
                        imageUrl: card.imageUrl
                        fillMode: Image.Stretch
                    }
                }
            }

            Column {
                width: (parent.width - parent.spacing) * 2 / 3
                spacing: card.unit / 2

                ZLabel {
                    objectName: "testCardTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    font: card.boldBody
                    text: card.title
                }
                Rectangle {
                    width: parent.width
                    height: attempts.implicitHeight + card.unit
                    radius: card.unit / 2
                    color: "#F9F9F9"
                    Column {
                        id: attempts
                        x: card.unit / 2
                        y: card.unit / 2
                        width: parent.width - card.unit
                        ZLabel { objectName: "testCardAttempts"; width: parent.width; wrapMode: Text.Wrap; text: card.attemptsLine }
                        ZLabel { objectName: "testCardUsed"; width: parent.width; wrapMode: Text.Wrap; text: card.usedLine }
                        ZLabel { objectName: "testCardRemaining"; width: parent.width; wrapMode: Text.Wrap; text: card.remainingLine }
                    }
                }
            }
        }

        ZLabel { objectName: "testCardStart"; width: content.innerWidth; wrapMode: Text.Wrap; text: card.startLine }
        ZLabel { objectName: "testCardLast"; width: content.innerWidth; wrapMode: Text.Wrap; text: card.lastLine }

        // "Start Exam" at the left (centred when alone), the results button at the right. Placed by
        // x, not by anchors: anchors switched by a binding (the first result arriving while the list
        // is open) set the new one before the old one goes, and the button kept the width that both
        // together gave it.
        Item {
            id: buttonRow
            width: content.innerWidth
            // From the card's own values: a child's `visible` turns false with its row's and would
            // keep the row hidden for good.
            height: Math.max(card.canStart ? startButton.height : 0, card.hasResults ? resultsButton.height : 0)
            visible: card.canStart || card.hasResults

            BlueButtonWidget {
                id: startButton
                objectName: "startExamButton"
                visible: card.canStart
                x: card.hasResults ? 0 : (buttonRow.width - width) / 2
                pressAction: function() { card.startRequested() }
                ZLabel { text: "Start Exam"; color: Theme.onPrimary; font: Theme.labelLarge }
            }
            BlueButtonWidget {
                id: resultsButton
                objectName: "resultsButton"
                visible: card.hasResults
                anchors.right: parent.right
                pressAction: function() { card.resultsToggled() }
                ZLabel { text: card.expanded ? "Hide Result" : "View Result"; color: Theme.onPrimary; font: Theme.labelLarge }
            }
        }

        Column {
            objectName: "testCardResults"
            width: content.innerWidth
            spacing: card.unit
            visible: card.hasResults && card.expanded

            ZLabel { font: card.boldBody; text: "Results: " }

            ListView {
                objectName: "testCardResultList"
                width: parent.width
                height: contentHeight
                interactive: false
                spacing: card.unit
                model: parent.visible ? card.results : []

                delegate: Rectangle {
                    id: result
                    required property int index
                    required property var modelData

                    objectName: "resultCard:" + index
                    width: ListView.view.width
                    height: resultColumn.implicitHeight + 2 * card.unit
                    radius: card.unit
                    color: "#F9F9F9"

                    Column {
                        id: resultColumn
                        x: card.unit
                        y: card.unit
                        width: parent.width - 2 * card.unit
                        spacing: card.unit / 2

                        ZLabel { width: parent.width; wrapMode: Text.Wrap; font: card.boldBody; text: card.title }
                        ZLabel { objectName: "resultGiven"; width: parent.width; wrapMode: Text.Wrap; text: result.modelData.givenLine }
                        ZLabel { objectName: "resultScore"; width: parent.width; wrapMode: Text.Wrap; text: result.modelData.scoreLine }
                        ZLabel { objectName: "resultRank"; width: parent.width; wrapMode: Text.Wrap; text: result.modelData.rankLine }
                        BlueButtonWidget {
                            objectName: "viewReportButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            pressAction: function() { card.reportRequested(result.modelData.resultId) }
                            ZLabel { text: "View Report"; color: Theme.onPrimary; font: Theme.labelLarge }
                        }
                    }
                }
            }
        }
    }
}
