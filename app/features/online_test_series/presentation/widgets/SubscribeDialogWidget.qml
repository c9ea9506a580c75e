// The "Subscribed" dialog after a subscription: the animated tick, "Subscribed", the student's name
// and the series' title, and "Okay", which closes the dialog and opens the series' content. A tap
// outside closes it without going anywhere.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Popup {
    id: dialog
    objectName: "subscribeDialog"

    property string seriesTitle
    property string seriesId: "0"
    // The signed-in student's name ("" when there is none).
    property string userName

    // "Okay": the dialog has closed; the caller opens the content.
    signal accepted()

    readonly property real unit: SizeConfig.unit

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: unit
    y: Math.max(2 * unit, (parent ? (parent.height - height) / 2 : 0))
    width: parent ? parent.width - 2 * unit : 0
    height: Math.min(implicitHeight, parent ? parent.height - 4 * unit : implicitHeight)
    padding: 0
    background: Item {}

    // The dialog's one child, so the popup takes its implicit size.
    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: "Subscribed"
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
                    objectName: "subscribeDialogAnimation"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 6.5 * dialog.unit
                    height: 6.5 * dialog.unit
                    source: "qrc:/assets/gifs/purchase_success.gif"
                    fillMode: Image.PreserveAspectFit
                    playing: dialog.visible
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * dialog.unit
                    ZLabel {
                        objectName: "subscribeDialogHeading"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Subscribed"
                        color: "#EB984D"
                        font: Qt.font({ family: "Pacifico", pixelSize: Theme.titleMedium.pixelSize,
                                        weight: Theme.titleMedium.weight })
                    }
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 3 * dialog.unit
                        height: 3 * dialog.unit
                        source: "qrc:/assets/icons/purchase_success.svg"
                        sourceSize.width: 60
                        sourceSize.height: 60
                    }
                }

                ZLabel {
                    objectName: "subscribeDialogGreeting"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Congratulations!! " + dialog.userName
                }

                Text {
                    objectName: "subscribeDialogMessage"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    font: Theme.bodyMedium
                    color: Theme.onSurface
                    text: TextRuns.html([
                        { text: "You have subscribed this " },
                        { text: dialog.seriesTitle, color: "#EB984D" },
                        { text: " successfully, Now you can process to this series to start online test." }
                    ])
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "You have subscribed this " + dialog.seriesTitle
                                     + " successfully, Now you can process to this series to start online test."
                }

                BlueButtonWidget {
                    objectName: "subscribeDialogOkay"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // The dialog's one button has the keyboard when it opens.
                    focus: true
                    color: Theme.secondaryContainer
                    text: "Okay"
                    pressAction: function() {
                        dialog.close()
                        dialog.accepted()
                    }
                    Row {
                        spacing: 0.5 * dialog.unit
                        ZLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Okay"
                            color: Theme.onSecondaryContainer
                            font: Theme.labelLarge
                        }
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 2 * dialog.unit
                            height: 2 * dialog.unit
                            source: "qrc:/assets/icons/thumbs_up.svg"
                            sourceSize.width: 40
                            sourceSize.height: 40
                        }
                    }
                }
            }
        }
    }
}
