// The test's footer: back, "Review Later", "Clear", "Save & Next" and forward. Every action reads
// the shown question at the moment of the tap; on the last question the forward actions open the
// finish dialog instead of turning the page. With no question loaded nothing acts.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: footer
    objectName: "onlineTestFooter"

    required property OnlineTestBloc bloc

    // Asks the screen to turn the pager.
    signal turn(int index)
    signal finishRequested()

    readonly property real unit: SizeConfig.unit

    color: Theme.scaffoldBackground
    implicitHeight: row.implicitHeight + footer.unit

    function forward(i: int) {
        if (i + 1 === footer.bloc.totalQuestions)
            footer.finishRequested()
        else
            footer.turn(i + 1)
    }

    // Spread over the width: the same space before, between and after the controls.
    Row {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        readonly property real controlsWidth: backButton.width + reviewButton.width + clearButton.width
                                              + saveButton.width + forwardButton.width
        spacing: Math.max(footer.unit / 2, (width - controlsWidth) / 6)
        leftPadding: spacing

        ZIconButton {
            id: backButton
            objectName: "footerBackButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Previous question"
            iconSource: "qrc:/assets/icons/arrow_back.svg"
            onClicked: {
                const i = footer.bloc.currentIndex
                if (footer.bloc.examLoaded && i > 0)
                    footer.turn(i - 1)
            }
        }
        BlueButtonWidget {
            id: reviewButton
            objectName: "reviewLaterButton"
            anchors.verticalCenter: parent.verticalCenter
            color: footer.bloc.currentMarked ? "#EB984D" : "#0029FF"
            pressAction: function() {
                if (!footer.bloc.examLoaded)
                    return
                const i = footer.bloc.currentIndex
                if (footer.bloc.reviewAt(i) === OnlineTestBloc.Marked)
                    footer.bloc.unMarkForReviewQuestion(i)
                else
                    footer.bloc.markForReviewQuestion(i)
            }
            ZLabel { text: "Review Later"; color: Theme.onPrimary; font: Theme.bodyMedium }
        }
        BlueButtonWidget {
            id: clearButton
            objectName: "clearButton"
            anchors.verticalCenter: parent.verticalCenter
            pressAction: function() {
                if (!footer.bloc.examLoaded)
                    return
                const i = footer.bloc.currentIndex
                if (footer.bloc.reviewAt(i) === OnlineTestBloc.Marked)
                    footer.bloc.unMarkForReviewQuestion(i)
                footer.bloc.chooseAnswer(i, [])
                footer.bloc.saveAnswer(i, OnlineTestBloc.NotAnswered)
            }
            ZLabel { text: "Clear"; color: Theme.onPrimary; font: Theme.bodyMedium }
        }
        BlueButtonWidget {
            id: saveButton
            objectName: "saveNextButton"
            anchors.verticalCenter: parent.verticalCenter
            pressAction: function() {
                if (!footer.bloc.examLoaded)
                    return
                const i = footer.bloc.currentIndex
                footer.bloc.saveAnswer(i, OnlineTestBloc.Answered)
                footer.forward(i)
            }
            ZLabel { text: "Save & Next"; color: Theme.onPrimary; font: Theme.bodyMedium }
        }
        ZIconButton {
            id: forwardButton
            objectName: "footerForwardButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Next question"
            iconSource: "qrc:/assets/icons/arrow_back.svg"
            iconRotation: 180
            onClicked: {
                if (!footer.bloc.examLoaded)
                    return
                const i = footer.bloc.currentIndex
                footer.bloc.skipQuestion(i)
                footer.forward(i)
            }
        }
    }
}
