// The Result tab: the chart (only when the report has a result), the seven figures and the buttons
// "Feedback" and, for each link the report has, "Watch Video" (the video-hosting one first).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Flickable {
    id: tab
    objectName: "resultWidget"
    KeyScroll.enabled: true

    required property ResultAnalysisBloc bloc
    signal feedbackTapped()
    signal videoIdChosen(string videoId)

    readonly property real unit: SizeConfig.unit
    readonly property var figures: bloc.figures

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // The video-hosting link: its id opens the video dialog; a link without one does nothing.
    function watchHostedVideo() {
        const id = ResultAnalysisRules.videoIdOf(tab.bloc.youtubeUrl)
        if (id !== "")
            tab.videoIdChosen(id)
    }
    // The report's own video: only an absolute http or https address goes to the player.
    function watchReportVideo() {
        const url = tab.bloc.videoUrl
        if (!ResultAnalysisRules.playableVideoUrl(url)) {
            SnackBarUtil.showError("Video not available to play. Please contact Admin.")
            return
        }
        Router.push("class-video-player", { title: tab.bloc.examName, videoUrl: url, type: "network" })
    }

    Column {
        id: column
        width: tab.width
        spacing: tab.unit

        // Made anew for each report, so that its points and animation are the report's.
        Loader {
            id: chart
            objectName: "barChartLoader"
            width: column.width
            visible: tab.bloc.hasResult
            function build() {
                if (!tab.bloc.hasResult) {
                    chart.source = ""
                    return
                }
                const f = tab.figures
                chart.setSource("qrc:/qt/qml/Zenvaro/TestSeries/BarChartWidget.qml",
                                { width: column.width, scoreText: f.score, questionCount: f.questions,
                                  notAnswered: f.notAnsweredCount, correct: f.correctCount, wrong: f.wrongCount })
            }
            Component.onCompleted: chart.build()
            Connections {
                target: tab.bloc
                function onExamResultChanged() { chart.build() }
            }
        }

        Column {
            x: tab.unit
            width: column.width - 2 * tab.unit
            spacing: tab.unit
            ListItemWidget { objectName: "figureCorrect"; label: "Correct"; value: tab.figures.correct
                icon: "qrc:/assets/icons/analysis_correct.png" }
            ListItemWidget { objectName: "figureWrong"; label: "Wrong"; value: tab.figures.wrong
                icon: "qrc:/assets/icons/analysis_wrong.png" }
            ListItemWidget { objectName: "figureNotAnswered"; label: "Not Answered"; value: tab.figures.notAnswered
                icon: "qrc:/assets/icons/analysis_notanswer.png" }
            ListItemWidget { objectName: "figureScore"; label: "Your Score"; value: tab.figures.score
                icon: "qrc:/assets/icons/analysis_speadometter.png" }
            ListItemWidget { objectName: "figureRank"; label: "Your Rank"; value: tab.figures.rank
                icon: "qrc:/assets/icons/analysis_rank.png" }
            ListItemWidget { objectName: "figureCandidates"; label: "Total Candidates"; value: tab.figures.candidates
                icon: "qrc:/assets/icons/analysis_condidate.png" }
            ListItemWidget { objectName: "figureTopper"; label: "Topper's Score"; value: tab.figures.topper
                icon: "qrc:/assets/icons/analysis_score.png" }
        }

        // A centred row that wraps: the shown buttons in order, each line centred on the column.
        Item {
            id: buttons
            objectName: "resultButtons"
            x: tab.unit
            width: column.width - 2 * tab.unit
            height: lines.height + 2 * tab.unit
            // Where each button goes; it reads every button's size and visibility, so it follows them.
            readonly property var lines: buttons.centredLines([feedbackButton, hostedVideoButton, reportVideoButton],
                                                              buttons.width, tab.unit)

            // {at: [{x, y}] per item (a hidden one stays at 0, 0), height}: the shown items in lines
            // as wide as fit in `width`, `gap` apart, each line centred and its items centred on it.
            function centredLines(items: var, width: real, gap: real): var {
                const at = items.map(() => ({ x: 0, y: 0 }))
                let top = 0
                let line = []
                let lineWidth = 0
                const close = () => {
                    if (line.length === 0)
                        return
                    const lineHeight = Math.max(...line.map(item => item.height))
                    let left = (width - lineWidth) / 2
                    for (const item of line) {
                        at[items.indexOf(item)] = { x: left, y: top + (lineHeight - item.height) / 2 }
                        left += item.width + gap
                    }
                    top += lineHeight + gap
                    line = []
                    lineWidth = 0
                }
                for (const item of items) {
                    if (!item.visible)
                        continue
                    if (line.length > 0 && lineWidth + gap + item.width > width)
                        close()
                    lineWidth += (line.length > 0 ? gap : 0) + item.width
                    line.push(item)
                }
                close()
                return { at: at, height: Math.max(0, top - gap) }
            }

            BlueButtonWidget {
                id: feedbackButton
                objectName: "feedbackButton"
                x: buttons.lines.at[0].x
                y: buttons.lines.at[0].y
                pressAction: function() { tab.feedbackTapped() }
                ZLabel { text: "Feedback"; color: Theme.onPrimary; font.bold: true }
            }
            BlueButtonWidget {
                id: hostedVideoButton
                objectName: "hostedVideoButton"
                x: buttons.lines.at[1].x
                y: buttons.lines.at[1].y
                visible: tab.bloc.youtubeUrl !== ""
                pressAction: function() { tab.watchHostedVideo() }
                ZLabel { text: "Watch Video"; color: Theme.onPrimary; font.bold: true }
            }
            BlueButtonWidget {
                id: reportVideoButton
                objectName: "reportVideoButton"
                x: buttons.lines.at[2].x
                y: buttons.lines.at[2].y
                visible: tab.bloc.videoUrl !== ""
                pressAction: function() { tab.watchReportVideo() }
                ZLabel { text: "Watch Video"; color: Theme.onPrimary; font.bold: true }
            }
        }
    }

    // A figure tile: the icon, the label (bold) and the value at the end (bold, 0xFFEB984D) on a
    // tinted box with rounded corners.
    component ListItemWidget: Rectangle {
        id: tile
        property string label
        property string value
        property url icon
        width: parent ? parent.width : 0
        height: Math.max(6 * tab.unit, labelText.implicitHeight + 2 * tab.unit)
        radius: tab.unit
        color: Theme.surfaceVariant
        Accessible.role: Accessible.StaticText
        Accessible.name: tile.label + ": " + tile.value

        Image {
            id: iconImage
            x: 2 * tab.unit
            anchors.verticalCenter: parent.verticalCenter
            height: 2.5 * tab.unit
            width: height
            sourceSize.width: 96
            sourceSize.height: 96
            source: tile.icon
            fillMode: Image.PreserveAspectFit
        }
        ZLabel {
            id: labelText
            objectName: tile.objectName + "Label"
            anchors { left: iconImage.right; leftMargin: 2 * tab.unit; right: valueText.left; rightMargin: tab.unit
                      verticalCenter: parent.verticalCenter }
            text: tile.label
            elide: Text.ElideRight
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize, weight: Font.Bold })
        }
        ZLabel {
            id: valueText
            objectName: tile.objectName + "Value"
            anchors { right: parent.right; rightMargin: 2 * tab.unit; verticalCenter: parent.verticalCenter }
            text: tile.value
            color: "#EB984D"
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize, weight: Font.Bold })
        }
    }
}
