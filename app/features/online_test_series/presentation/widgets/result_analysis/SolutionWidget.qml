// The Solution tab: one page per explanation over the exam's watermark, turned only by "Previous"
// and "Next" (300 ms, ease in and out), opening at the holder's `currentPage`, with the counter
// "page/count" between the buttons.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: root
    objectName: "solutionWidget"

    required property ResultAnalysisBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property int count: bloc.explanationCount

    // Moves to page `index` when it exists, and tells the holder.
    function turnTo(index: int) {
        if (index < 0 || index >= root.count || index === root.bloc.currentPage)
            return
        slide.stop()
        const from = pager.contentX
        pager.positionViewAtIndex(index, ListView.Beginning)
        slide.to = pager.contentX
        pager.contentX = from
        slide.start()
        root.bloc.changePage(index)
    }

    // Shown again after another tab: at the holder's page, at rest.
    function reopen() {
        slide.stop()
        if (root.count > 0)
            pager.positionViewAtIndex(Math.min(root.bloc.currentPage, root.count - 1), ListView.Beginning)
    }

    Component.onCompleted: {
        if (root.count > 0)
            pager.positionViewAtIndex(Math.min(root.bloc.currentPage, root.count - 1), ListView.Beginning)
    }

    RoundedBox {
        id: titleCard
        x: root.unit
        width: root.width - 2 * root.unit
        height: title.implicitHeight + 2 * root.unit
        color: Theme.surface
        radius: root.unit / 2
        ZLabel {
            id: title
            anchors.centerIn: parent
            text: "Section wise performance"
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize, weight: Font.Bold })
        }
    }

    // The same on every page, so drawn once beneath the pages rather than with each.
    Item {
        anchors.fill: pager
        clip: true
        ExamWatermark {
            phone: root.bloc.userPhone
        }
    }

    ListView {
        id: pager
        objectName: "solutionPager"
        anchors { left: parent.left; right: parent.right; top: titleCard.bottom; bottom: bar.top }
        anchors.topMargin: root.unit
        orientation: ListView.Horizontal
        interactive: false
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The page either side is made ahead, between frames (the view makes the pages of its cache
        // buffer asynchronously), so that a step's first frame only starts the slide; only the pages
        // in view (the two of a slide) are drawn, not the neighbours touching the edges.
        cacheBuffer: width
        displayMarginBeginning: -1
        displayMarginEnd: -1
        model: root.count
        delegate: SolutionBodyWidget {
            width: pager.width
            height: pager.height
            bloc: root.bloc
        }

        NumberAnimation {
            id: slide
            target: pager
            property: "contentX"
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Item {
        id: bar
        objectName: "solutionBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.max(previous.implicitHeight, counter.height) + 2 * root.unit

        BlueButtonWidget {
            id: previous
            objectName: "solutionPrevious"
            anchors.verticalCenter: parent.verticalCenter
            x: (parent.width / 3 - width) / 2
            pressAction: function() { root.turnTo(root.bloc.currentPage - 1) }
            ZLabel { text: "Previous"; color: Theme.onPrimary }
        }
        Rectangle {
            id: counter
            anchors.verticalCenter: parent.verticalCenter
            x: parent.width / 3 + (parent.width / 3 - width) / 2
            width: counterText.implicitWidth + 3 * root.unit
            height: counterText.implicitHeight + 1.5 * root.unit
            radius: root.unit / 2
            color: Theme.surface
            ZLabel {
                id: counterText
                objectName: "solutionCounter"
                anchors.centerIn: parent
                text: (root.bloc.currentPage + 1) + "/" + root.count
                font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize, weight: Font.Bold })
            }
        }
        BlueButtonWidget {
            objectName: "solutionNext"
            anchors.verticalCenter: parent.verticalCenter
            x: 2 * parent.width / 3 + (parent.width / 3 - width) / 2
            pressAction: function() { root.turnTo(root.bloc.currentPage + 1) }
            ZLabel { text: "Next"; color: Theme.onPrimary }
        }
    }
}
