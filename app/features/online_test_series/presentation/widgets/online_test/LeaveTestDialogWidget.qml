// Asked when the window is closed while a test runs: "Leave" closes the window (the answers are
// lost), "Stay" (or Esc, or a tap outside) goes back to the test with its answers. Above every other
// dialog of the test.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Popup {
    id: dialog
    objectName: "leaveTestDialog"

    // "Leave": the dialog has closed; the test screen closes the window.
    signal leave()

    readonly property real unit: SizeConfig.unit

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 2 * unit
    y: Math.max(2 * unit, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width - 4 * unit : 0
    padding: 1.5 * unit
    onOpened: stayButton.forceActiveFocus()

    background: Rectangle {
        color: Theme.onPrimary
        radius: 2 * dialog.unit
    }

    Column {
        width: dialog.availableWidth
        spacing: dialog.unit
        Accessible.role: Accessible.Dialog
        Accessible.name: question.text

        ZLabel {
            id: question
            objectName: "leaveTestQuestion"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.titleMedium
            text: "Leave the test? Your answers will be lost."
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2 * dialog.unit
            BlueButtonWidget {
                objectName: "leaveTestLeaveButton"
                pressAction: function() {
                    dialog.close()
                    dialog.leave()
                }
                ZLabel { text: "Leave"; color: Theme.onPrimary }
            }
            BlueButtonWidget {
                id: stayButton
                objectName: "leaveTestStayButton"
                pressAction: function() { dialog.close() }
                ZLabel { text: "Stay"; color: Theme.onPrimary }
            }
        }
    }
}
