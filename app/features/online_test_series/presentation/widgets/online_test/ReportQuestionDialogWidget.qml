// The report of a faulty question: one of four reasons and "Report". The reason lives in the
// holder, so closing with a tap outside keeps it for the next report; "Cancel" and a successful
// report clear it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Popup {
    id: dialog
    objectName: "reportQuestionDialog"

    required property OnlineTestBloc bloc
    required property string examId
    property string questionId: "0"

    readonly property real unit: SizeConfig.unit

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 2 * unit
    y: Math.max(2 * unit, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width - 4 * unit : 0
    height: Math.min(implicitHeight, parent ? parent.height - 4 * unit : implicitHeight)
    padding: 0
    // The loading layer is a second child: the size comes from the content alone.
    contentWidth: width
    contentHeight: content.implicitHeight
    onAboutToShow: reportButton.focus = true

    Connections {
        target: dialog.bloc
        function onStateEmitted(kind: int) {
            if (kind === OnlineTestBloc.QuestionReported && dialog.opened) {
                dialog.bloc.clearReportType()
                dialog.close()
            }
        }
    }

    background: Rectangle {
        color: Theme.secondaryContainer.a > 0 ? Theme.secondaryContainer : Theme.secondary
        radius: dialog.unit
    }

    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: "Please specify reason for reporting question"
        implicitWidth: dialog.width
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            padding: 1.5 * dialog.unit
            spacing: dialog.unit

            ZLabel {
                width: content.width - 2 * content.padding
                wrapMode: Text.Wrap
                text: "Please specify reason for reporting question "
                font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                weight: Font.Bold })
            }

            Rectangle {
                width: content.width - 2 * content.padding
                height: reasons.implicitHeight + dialog.unit
                radius: dialog.unit
                color: Theme.outlineVariant

                Column {
                    id: reasons
                    y: dialog.unit / 2
                    width: parent.width
                    RadioListItemWidget { width: reasons.width; label: "Data incomplete"; code: "data-incomplete" }
                    RadioListItemWidget { width: reasons.width; label: "Wrong Question"; code: "wrong-question" }
                    RadioListItemWidget { width: reasons.width; label: "Wrong Options"; code: "wrong-options" }
                    RadioListItemWidget { width: reasons.width; label: "Other Issues"; code: "other-issues" }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: dialog.unit
                BlueButtonWidget {
                    objectName: "reportCancelButton"
                    pressAction: function() {
                        dialog.bloc.clearReportType()
                        dialog.close()
                    }
                    ZLabel { text: "Cancel"; color: Theme.onPrimary }
                }
                BlueButtonWidget {
                    id: reportButton
                    objectName: "reportSendButton"
                    // The dialog's own action has the keyboard whenever it opens; Tab goes on to the
                    // reasons.
                    focus: true
                    pressAction: function() { dialog.bloc.reportQuestion(dialog.examId, dialog.questionId) }
                    ZLabel { text: "Report"; color: Theme.onPrimary }
                }
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: dialog.bloc.kind === OnlineTestBloc.Loading
    }

    // A reason row: the radio (0xFFEB984D when chosen) and the label; choosing it tells the holder.
    component RadioListItemWidget: Item {
        id: radio
        property string label
        property string code
        readonly property bool checked: dialog.bloc.reportType === radio.code

        objectName: "reportReason:" + code
        implicitHeight: Math.max(mark.height, text.implicitHeight) + dialog.unit
        Accessible.role: Accessible.RadioButton
        Accessible.name: radio.label
        Accessible.checkable: true
        Accessible.checked: radio.checked
        Accessible.onPressAction: radio.choose()
        KeyPress.onActivated: radio.choose()

        function choose() { dialog.bloc.changeReportType(radio.code) }

        Rectangle {
            id: mark
            x: dialog.unit
            anchors.verticalCenter: parent.verticalCenter
            width: 2.5 * dialog.unit
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: radio.checked ? "#EB984D" : Theme.onSurfaceVariant
            Rectangle {
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: "#EB984D"
                visible: radio.checked
            }
        }
        ZLabel {
            id: text
            anchors { left: mark.right; leftMargin: dialog.unit; right: parent.right
                      verticalCenter: parent.verticalCenter }
            text: radio.label
            font: Theme.titleMedium
        }
        MouseArea { anchors.fill: parent; onClicked: radio.choose() }
    }
}
