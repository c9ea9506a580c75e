// The Result tab's column chart: as wide as the screen and 0.35 of its height, titled by the score,
// three columns ("Not Answered", "Correct Answer", "Wrong Answer") in 0xFF088EFF on a value axis from
// 0 to the question count in steps of 2. A tap on a column shows its label and value.
import QtQuick
import QtQuick.Controls
import QtCharts
import Zenvaro.Shared

Item {
    id: root
    objectName: "barChart"

    required property string scoreText
    required property real questionCount
    required property real notAnswered
    required property real correct
    required property real wrong

    readonly property var labels: ["Not\nAnswered", "Correct\nAnswer", "Wrong\nAnswer"]
    readonly property var values: [notAnswered, correct, wrong]
    // For tests and screen readers: the axis of the question counts.
    readonly property alias valueAxis: questions

    implicitHeight: SizeConfig.screenHeight * 0.35
    height: implicitHeight

    // The tooltip's text for column `index`: its label on one line, then its value.
    function tipText(index: int): string {
        return root.labels[index].replace("\n", " ") + " : " + root.values[index]
    }

    ChartView {
        id: chart
        objectName: "barChartView"
        anchors.fill: parent
        title: "Your Score: " + root.scoreText
        titleFont: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize })
        legend.visible: false
        antialiasing: true
        animationOptions: ChartView.SeriesAnimations
        animationDuration: 1500
        margins { left: 10; top: 10; right: 10; bottom: 10 }
        Accessible.role: Accessible.Chart
        Accessible.name: "Your Score: " + root.scoreText

        BarSeries {
            id: series
            objectName: "barSeries"
            name: "Result Analysis"
            barWidth: 0.7
            // The axis draws its labels as rich text: a line break is a <br>, and the lines are
            // centred on each other.
            axisX: BarCategoryAxis {
                id: categories
                categories: root.labels.map(label => "<div align=\"center\">" + label.replace("\n", "<br>") + "</div>")
            }
            // ValuesAxis is the same axis type as ValueAxis; the module's type description names both
            // after one class, and the checker resolves only this name.
            axisY: ValuesAxis {
                id: questions
                objectName: "questionsAxis"
                min: 0
                max: root.questionCount
                tickType: ValuesAxis.TicksDynamic
                tickAnchor: 0
                tickInterval: 2
                labelFormat: "%d"
                titleVisible: false
            }
            BarSet {
                label: "Result Analysis"
                color: "#088EFF"
                borderColor: "#088EFF"
                values: root.values
            }
            onClicked: (index, barset) => {
                tip.text = root.tipText(index)
                const at = chart.mapToPosition(Qt.point(index, root.values[index]), series)
                tip.x = Math.max(0, Math.min(root.width - tip.width, at.x - tip.width / 2))
                tip.y = Math.max(0, at.y - tip.height - 4)
                tip.open()
            }
        }
    }

    ToolTip {
        id: tip
        objectName: "barChartTip"
        parent: root
        timeout: 3000
    }
}
