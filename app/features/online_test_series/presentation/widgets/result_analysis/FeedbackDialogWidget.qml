// The feedback on a test: a field of up to five lines, "Cancel" and "Submit". The text is sent as
// typed (blanks included) and lives only as long as the dialog is open: "Cancel", a tap outside,
// Esc and a success discard it; a failure keeps the dialog and the text for another try.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Popup {
    id: dialog
    objectName: "feedbackDialog"

    required property ResultAnalysisBloc bloc
    required property string examId

    readonly property real unit: SizeConfig.unit
    readonly property string feedbackText: field.text

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 0
    y: Math.max(0, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    padding: 0
    contentWidth: width
    contentHeight: content.implicitHeight

    // A press while the feedback is in flight does nothing (the button shows it is busy).
    function submit() {
        if (dialog.bloc.busy)
            return
        if (field.text.length === 0) {
            SnackBarUtil.showError("Please enter feedback.")
            return
        }
        dialog.bloc.submitFeedback(dialog.examId, field.text)
    }

    onOpened: field.forceActiveFocus()
    onClosed: field.clear()

    Connections {
        target: dialog.bloc
        function onStateEmitted(kind: int) {
            if (kind === ResultAnalysisBloc.FeedbackSubmited && dialog.visible)
                dialog.close()
        }
    }

    background: Rectangle {
        color: Theme.secondaryContainer.a > 0 ? Theme.secondaryContainer : Theme.secondary
        radius: dialog.unit
    }

    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: "You can give feedback regarding exam."
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            padding: 2 * dialog.unit
            spacing: 1.5 * dialog.unit

            ZLabel {
                width: content.width - 2 * content.padding
                wrapMode: Text.Wrap
                text: "You can give feedback regarding exam."
                font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                weight: Font.Bold })
            }

            // Tinted, rounded, no border line; grows to five lines, then scrolls.
            Rectangle {
                id: fieldBox
                width: content.width - 2 * content.padding
                readonly property real lineHeight: metrics.height
                height: Math.min(Math.max(field.contentHeight, lineHeight), 5 * lineHeight) + 2 * dialog.unit
                radius: dialog.unit
                color: Theme.inputFillColor.a > 0 ? Theme.inputFillColor : Theme.surfaceVariant

                FontMetrics {
                    id: metrics
                    font: Theme.bodyLarge
                }

                Flickable {
                    id: fieldFlick
                    anchors.fill: parent
                    anchors.margins: dialog.unit
                    clip: true
                    contentWidth: width
                    contentHeight: field.contentHeight
                    boundsBehavior: Flickable.StopAtBounds
                    function ensureVisible(r: rect) {
                        if (contentY >= r.y)
                            contentY = r.y
                        else if (contentY + height <= r.y + r.height)
                            contentY = r.y + r.height - height
                    }

                    TextEdit {
                        id: field
                        objectName: "feedbackField"
                        width: fieldFlick.width
                        // The field has the keyboard when the dialog opens; Tab goes on to the buttons
                        // (a text edit would take it as a character).
                        focus: true
                        activeFocusOnTab: true
                        Keys.onTabPressed: cancelButton.forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: submitButton.forceActiveFocus(Qt.BacktabFocusReason)
                        wrapMode: TextEdit.Wrap
                        font: Theme.bodyLarge
                        color: Theme.onSurface
                        selectByMouse: true
                        inputMethodHints: Qt.ImhNone
                        onCursorRectangleChanged: fieldFlick.ensureVisible(cursorRectangle)
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Write your feedback here."
                        Accessible.multiLine: true

                        ZLabel {
                            objectName: "feedbackHint"
                            visible: field.length === 0 && field.preeditText === ""
                            text: "Write your feedback here."
                            font: Theme.bodyLarge
                            color: Theme.onSurfaceVariant
                            Accessible.ignored: true
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2 * dialog.unit
                BlueButtonWidget {
                    id: cancelButton
                    objectName: "feedbackCancelButton"
                    pressAction: function() { dialog.close() }
                    ZLabel { text: "Cancel"; color: Theme.onPrimary }
                }
                BlueButtonWidget {
                    id: submitButton
                    objectName: "feedbackSubmitButton"
                    busy: dialog.bloc.busy
                    pressAction: dialog.bloc.busy ? null : function() { dialog.submit() }
                    ZLabel { text: "Submit"; color: Theme.onPrimary }
                }
            }
        }
    }

    LoadingWidget {
        objectName: "feedbackLoading"
        anchors.fill: parent
        visible: dialog.bloc.kind === ResultAnalysisBloc.Loading
    }
}
