// The end of the time: modal, closed by nothing but "Okay". The test screen decides what "Okay"
// closes with it (the dialog it opened above, or the test itself).
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Popup {
    id: dialog
    objectName: "examTimeoutDialog"

    // "Okay": the dialog has closed; the caller closes the dialog under it or leaves the test.
    signal okay()

    readonly property real unit: SizeConfig.unit

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    x: 0
    y: Math.max(2 * unit, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, parent ? parent.height - 4 * unit : implicitHeight)
    padding: 0
    background: Item {}

    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: "Exam Timeout"
        implicitWidth: dialog.width
        implicitHeight: box.implicitHeight
        contentHeight: box.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            id: box
            width: parent.width
            implicitHeight: content.implicitHeight + 3 * dialog.unit
            radius: 2 * dialog.unit
            color: Theme.onPrimary

            Column {
                id: content
                x: 1.5 * dialog.unit
                y: 1.5 * dialog.unit
                width: parent.width - 3 * dialog.unit
                spacing: dialog.unit

                AnimatedImage {
                    objectName: "examTimeoutAnimation"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 6.5 * dialog.unit
                    height: 6.5 * dialog.unit
                    source: "qrc:/assets/gifs/cancel.gif"
                    fillMode: Image.PreserveAspectFit
                    playing: dialog.visible
                }
                ZLabel {
                    objectName: "examTimeoutHeading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Exam Timeout"
                    color: "#EB984D"
                    font: Qt.font({ family: "Pacifico", pixelSize: Theme.titleMedium.pixelSize,
                                    weight: Theme.titleMedium.weight })
                }
                ZLabel {
                    objectName: "examTimeoutText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "You have exceeded the time to finish your exam. Please try to attempt again."
                }
                BlueButtonWidget {
                    objectName: "examTimeoutOkayButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // The dialog's one button has the keyboard when it opens: Enter or Space.
                    focus: true
                    color: Theme.secondaryContainer.a > 0 ? Theme.secondaryContainer : Theme.secondary
                    pressAction: function() {
                        dialog.close()
                        dialog.okay()
                    }
                    ZLabel { text: "Okay"; color: Theme.onPrimary }
                }
            }
        }
    }
}
