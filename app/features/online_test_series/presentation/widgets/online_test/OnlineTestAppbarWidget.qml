// The test's app bar: the back arrow (the finish dialog once questions are shown), the title with
// the countdown, the power icon (the finish dialog), the menu icon (the palette) and the language
// switch.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: bar
    objectName: "onlineTestAppBar"

    required property OnlineTestBloc bloc
    required property string examId
    // The countdown's mm:ss.
    property string countdownText

    signal backTapped()
    signal finishTapped()
    signal paletteTapped()

    readonly property real unit: SizeConfig.unit

    color: Theme.scaffoldBackground
    implicitHeight: Math.max(56, row.implicitHeight)

    Row {
        id: row
        anchors { left: parent.left; leftMargin: 2 * bar.unit; right: parent.right; rightMargin: bar.unit
                  verticalCenter: parent.verticalCenter }
        spacing: bar.unit / 2

        ZIconButton {
            objectName: "onlineTestBackButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Back"
            iconSource: "qrc:/assets/icons/arrow_back.svg"
            onClicked: bar.backTapped()
        }
        ZLabel {
            objectName: "onlineTestTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - x - tail.width - row.spacing
            elide: Text.ElideRight
            font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                            weight: bar.bloc.examLoaded ? Theme.titleLarge.weight : Font.Bold })
            text: bar.bloc.examLoaded ? "Online Test (" + bar.countdownText + ")" : "Online Test"
        }
        Row {
            id: tail
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.unit / 2

            ZIconButton {
                objectName: "onlineTestFinishButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Finish"
                iconSource: "qrc:/assets/icons/power.svg"
                onClicked: bar.finishTapped()
            }
            ZIconButton {
                objectName: "onlineTestPaletteButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Questions"
                iconSource: "qrc:/assets/icons/menu.png"
                onClicked: bar.paletteTapped()
            }
            ZTextButton {
                objectName: "onlineTestLanguageButton"
                anchors.verticalCenter: parent.verticalCenter
                text: bar.bloc.language !== "" ? bar.bloc.language : "ENG"
                color: Theme.onSurface
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.Bold })
                onClicked: bar.bloc.toggleLanguage()
            }
        }
    }
}
