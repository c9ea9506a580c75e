// The result body: asks for the report when made, tells the state holder's messages, and shows the
// report (tab bar and the tab's content) once one has arrived, under the loading layer. The report
// stays shown whatever state follows. The feedback and video dialogs open over it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media
import Zenvaro.TestSeries

Item {
    id: body

    required property ResultAnalysisBloc bloc
    // As the route gave them: absent ids are sent as "0".
    required property var examId
    required property var resultId

    readonly property real unit: SizeConfig.unit
    readonly property string examIdText: body.examId === undefined || body.examId === null ? "0" : String(body.examId)
    readonly property bool feedbackOpen: feedbackDialog.visible
    readonly property bool videoOpen: videoDialog.visible

    function closeFeedback() { feedbackDialog.close() }

    Component.onCompleted: {
        body.showTab()
        body.bloc.loadExamResult(body.examId, body.resultId)
    }

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ResultAnalysisBloc.Error)
                SnackBarUtil.showError(fields.message)
            else if (kind === ResultAnalysisBloc.FeedbackSubmited)
                SnackBarUtil.showSuccess("Thank you for sharing your valuable feedback!")
        }
    }

    Item {
        id: report
        objectName: "resultReport"
        anchors.fill: parent
        visible: body.bloc.hasReport

        Row {
            id: tabBar
            objectName: "resultTabBar"
            x: body.unit
            y: body.unit
            width: parent.width - 2 * body.unit
            spacing: body.unit
            TabBox { objectName: "resultTab"; label: "Result"; selected: body.bloc.currentTab === 0; tab: 0 }
            TabBox { objectName: "solutionTab"; label: "Solution"; selected: body.bloc.currentTab === 2; tab: 2 }
        }

        Loader {
            id: tabContent
            objectName: "resultTabContent"
            anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }
            anchors.topMargin: body.unit
            onLoaded: {
                const result = tabContent.item as ResultWidget
                if (result) {
                    result.feedbackTapped.connect(feedbackDialog.open)
                    result.videoIdChosen.connect(body.openVideo)
                }
            }
        }

        // The solution pages are kept once made, for as long as the report lasts: a return to the
        // tab shows them again (at the holder's page) instead of building the pager and its page
        // anew.
        Loader {
            id: solutionContent
            anchors.fill: tabContent
            visible: body.shownTab === 2
        }
    }

    // The Result and the section tabs are made anew whenever the tab changes; the solution pages
    // are kept for the report and reopen at the page kept by the holder.
    // The tab whose view is shown; -1 for none.
    property int shownTab: -1
    function showTab() {
        const base = "qrc:/qt/qml/Zenvaro/TestSeries/"
        const tab = body.bloc.hasReport ? body.bloc.currentTab : -1
        if (tab === body.shownTab)
            return
        body.shownTab = tab
        if (tab === 2) {
            const kept = solutionContent.item as SolutionWidget
            if (kept)
                kept.reopen()
            else
                solutionContent.setSource(base + "SolutionWidget.qml", { bloc: body.bloc })
            // Hidden now, destroyed once the solutions are on screen, so that the frame that shows
            // them does not also pay for taking the chart down.
            tabContent.visible = false
            body.dropTabContent = tabContent.item !== null
            return
        }
        tabContent.visible = true
        body.dropTabContent = false
        if (!body.bloc.hasReport) {
            tabContent.source = ""
            solutionContent.source = ""
        } else if (tab === 0)
            tabContent.setSource(base + "ResultWidget.qml", { bloc: body.bloc })
        else if (tab === 1)
            tabContent.setSource(base + "AnalysisBodyWidget.qml", { rows: body.bloc.analysisRows })
        else
            tabContent.source = ""
    }
    // The tab's view that waits, hidden, for the next frame to go.
    property bool dropTabContent: false
    Connections {
        target: body.Window.window
        enabled: body.dropTabContent
        function onFrameSwapped() {
            body.dropTabContent = false
            tabContent.source = ""
        }
    }
    // Pages of an earlier report are not kept; the ones on screen stay, as the other tabs do.
    function dropHiddenSolutions() {
        if (body.shownTab !== 2)
            solutionContent.source = ""
    }
    function openVideo(videoId: string) {
        videoDialog.videoId = videoId
        videoDialog.open()
    }

    Connections {
        target: body.bloc
        function onCurrentTabChanged() { body.showTab() }
        function onExamResultChanged() {
            body.dropHiddenSolutions()
            body.showTab()
        }
    }

    LoadingWidget {
        objectName: "resultLoading"
        anchors.fill: parent
        visible: body.bloc.kind === ResultAnalysisBloc.Loading
    }

    FeedbackDialogWidget {
        id: feedbackDialog
        bloc: body.bloc
        examId: body.examIdText
    }

    // Closed by its own close icon (which has the keyboard when it opens) or Esc, as every dialog is;
    // a tap outside it leaves it open. The player exists only while the dialog is open.
    Dialog {
        id: videoDialog
        objectName: "resultVideoDialog"
        property string videoId: ""
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        topPadding: 0
        bottomPadding: 0
        background: Item {}

        onAboutToShow: videoContent.setSource("qrc:/qt/qml/Zenvaro/Media/WindowsAnimatedVideoDialogWidget.qml",
                                              { videoId: videoDialog.videoId })
        onClosed: videoContent.source = ""

        Loader {
            id: videoContent
            focus: true
            onLoaded: (item as WindowsAnimatedVideoDialogWidget).closeRequested.connect(videoDialog.close)
        }
    }

    // A box of the tab bar: filled with 0xFFEB984D while selected, a thin black outline otherwise.
    component TabBox: Rectangle {
        id: box
        property string label
        property bool selected
        property int tab
        width: (tabBar.width - tabBar.spacing) / 2
        height: 5 * body.unit
        radius: body.unit
        color: box.selected ? "#EB984D" : "transparent"
        border.width: box.selected ? 0 : 1
        border.color: "#000000"
        Accessible.role: Accessible.PageTab
        Accessible.name: box.label
        Accessible.selected: box.selected
        Accessible.onPressAction: body.bloc.changeTab(box.tab)
        KeyPress.onActivated: body.bloc.changeTab(box.tab)

        ZLabel {
            anchors.centerIn: parent
            text: box.label
            color: box.selected ? Theme.onPrimary : Theme.onSurface
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize, weight: Font.Bold })
        }
        TapHandler { onTapped: body.bloc.changeTab(box.tab) }
    }
}
