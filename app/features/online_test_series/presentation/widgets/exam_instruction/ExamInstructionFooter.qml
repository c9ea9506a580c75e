// The instructions' footer, whatever the body's state: the declaration (its check box always ticked)
// and "Start Exam", which replaces the instructions with the test and its duration ("1" when the
// figures have not come).
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: footer

    required property ExamInstructionBloc bloc
    required property string examId

    readonly property real unit: SizeConfig.unit

    color: Theme.scaffoldBackground
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        padding: footer.unit
        spacing: footer.unit

        Rectangle {
            width: column.width - 2 * footer.unit
            height: declaration.implicitHeight + footer.unit
            radius: footer.unit
            color: Theme.surface

            Row {
                id: declaration
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: footer.unit / 2

                CheckBox {
                    id: check
                    objectName: "declarationCheck"
                    anchors.verticalCenter: parent.verticalCenter
                    checked: true
                    // The declaration is always shown as given; a tap changes nothing.
                    checkable: false
                    Accessible.name: declarationText.text
                }
                ZLabel {
                    id: declarationText
                    objectName: "declarationText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - check.width - parent.spacing - footer.unit
                    wrapMode: Text.Wrap
                    font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                    weight: Font.DemiBold, letterSpacing: Theme.bodySmall.letterSpacing })
                    text: "The device provided to me is in proper working condition. I have read and understood the instructions given above."
                }
            }
        }

        BlueButtonWidget {
            objectName: "startOnlineTestButton"
            anchors.horizontalCenter: parent.horizontalCenter
            pressAction: function() {
                Router.replace("online-test", { examId: footer.examId, duration: footer.bloc.startDuration() })
            }
            ZLabel { text: "Start Exam"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
    }
}
