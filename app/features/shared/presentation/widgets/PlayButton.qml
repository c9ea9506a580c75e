// The play overlay of video thumbnails: a dimmed circle with a play arrow and the caption "Play".
import QtQuick
import QtQuick.Controls.impl
import Zenvaro.Shared

Item {
    id: root
    readonly property color ink: Theme.surfaceContainerHighest

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Component.onCompleted: if (Window.window) SizeConfig.init(Window.window.width, Window.window.height)

    Column {
        id: column
        anchors.centerIn: parent

        Rectangle {
            objectName: "playCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 5 * SizeConfig.unit
            height: width
            radius: width / 2
            color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 100 / 255)

            IconImage {
                anchors.fill: parent
                source: "qrc:/assets/icons/play_arrow.svg"
                sourceSize.width: width
                sourceSize.height: height
                color: root.ink
            }
        }

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Play"
            color: root.ink
            font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.bodySmall.letterSpacing })
        }
    }
}
