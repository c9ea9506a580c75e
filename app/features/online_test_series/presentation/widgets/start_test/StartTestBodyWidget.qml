// The start-test list: the two type tabs, the help line, one card per test and the loading layer.
// It asks for the list when it is made and every 5 seconds after (StartTestBodyController).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: body

    required property StartTestBloc bloc
    required property string seriesId
    required property string groupId
    required property string unitId
    required property string topicId
    // Messages are shown only while the list's page is on top.
    property bool pageCurrent: true

    readonly property real unit: SizeConfig.unit

    StartTestBodyController {
        id: controller
        bloc: body.bloc
        seriesId: body.seriesId
        groupId: body.groupId
        unitId: body.unitId
        topicId: body.topicId
    }

    // A lasting fault of the refresh is told once, when the list is on top, not at every tick.
    property bool refreshFaultTold: false
    function tellRefreshFault() {
        if (body.bloc.refreshFault !== "" && body.pageCurrent && !body.refreshFaultTold) {
            body.refreshFaultTold = true
            SnackBarUtil.showError(body.bloc.refreshFault)
        }
    }
    onPageCurrentChanged: tellRefreshFault()

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === StartTestBloc.StartTestError && body.pageCurrent)
                SnackBarUtil.showError(fields.message)
        }
        function onRefreshFaultChanged() {
            if (body.bloc.refreshFault === "")
                body.refreshFaultTold = false
            else
                body.tellRefreshFault()
        }
    }

    Column {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Row {
            id: tabs
            objectName: "startTestTabs"
            width: parent.width
            padding: body.unit
            spacing: body.unit
            readonly property real tabWidth: (width - leftPadding - rightPadding - spacing) / 2

            TypeTab {
                objectName: "practiceTestTab"
                text: "Practice Test"
                width: tabs.tabWidth
                selected: body.bloc.examType === "regular"
                onClicked: controller.changeType("regular")
            }
            TypeTab {
                objectName: "liveTestTab"
                text: "Live Test"
                width: tabs.tabWidth
                selected: body.bloc.examType === "live"
                onClicked: controller.changeType("live")
            }
        }

        Rectangle {
            objectName: "startTestHelpLine"
            width: parent.width
            height: helpColumn.implicitHeight + 2 * body.unit
            color: Theme.surface
            Column {
                id: helpColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: body.unit; rightMargin: body.unit }
                ZLabel { width: parent.width; wrapMode: Text.Wrap; text: "For any Help Call or Whatsapp- " }
                ZLabel {
                    objectName: "startTestHelpNumber"
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: "#EB984D"
                    text: "+91-5550104477(8am to 8pm)"
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "startTestList"
        KeyScroll.enabled: true
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: controller.tests
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            id: row
            required property int index
            required property string testId
            required property string title
            required property string image
            required property string attemptsLine
            required property string usedLine
            required property string remainingLine
            required property string startLine
            required property string lastLine
            required property bool canStart
            required property bool hasResults
            required property var results

            width: ListView.view.width

            ContentWidget {
                width: parent.width
                objectName: "testCard:" + row.index
                testId: row.testId
                title: row.title
                imageUrl: row.image
                attemptsLine: row.attemptsLine
                usedLine: row.usedLine
                remainingLine: row.remainingLine
                startLine: row.startLine
                lastLine: row.lastLine
                canStart: row.canStart
                hasResults: row.hasResults
                results: row.results
                expanded: controller.expandedIndex === row.index
                onStartRequested: {
                    const opened = Router.push("exam-instruction", { quizId: row.testId, seriesId: body.seriesId })
                    opened.then(function(result) {
                        if (controller)
                            controller.returnedFromInstructions(result)
                    })
                }
                onResultsToggled: controller.toggleResults(row.index)
                onReportRequested: function(resultId) {
                    Router.push("result-analysis", { from: "start_exam", exam_id: row.testId, result_id: resultId })
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
        }
    }

    LoadingWidget {
        objectName: "startTestLoading"
        anchors.fill: parent
        visible: body.bloc.kind === StartTestBloc.StartTestLoading
    }

    // One of the two type tabs: filled while its type is the chosen one, outlined otherwise.
    component TypeTab: ZButton {
        property bool selected: false
        radius: SizeConfig.unit
        color: selected ? "#EB984D" : "transparent"
        borderColor: selected ? "transparent" : "#000000"
        borderWidth: selected ? 0 : 1
        textColor: selected ? Theme.onPrimary : Theme.onSurface
        font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.labelLarge.letterSpacing,
                        capitalization: Font.MixedCase })
        Accessible.checkable: true
        Accessible.checked: selected
    }
}
