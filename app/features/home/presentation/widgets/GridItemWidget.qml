// One course-kind tile: a rounded, outlined box holding the kind's picture in a small box of the
// tile's colour and its title. The whole tile is one button.
import QtQuick
import QtQuick.Templates as T
import Zenvaro.Shared

T.AbstractButton {
    id: tile

    property color tileColor
    property url picture
    readonly property real unit: SizeConfig.unit
    // 15 units, but never taller than the tile.
    readonly property real pictureSize: Math.min(15 * unit, availableHeight)

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: unit

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()
    // Enter and Return press it as Space does.
    KeyPress.onActivated: tile.clicked()

    background: Rectangle {
        radius: tile.unit
        color: tile.down ? Qt.rgba(Theme.scrim.r, Theme.scrim.g, Theme.scrim.b, 0.08) : "transparent"
        border.color: tile.visualFocus ? Theme.primary : Theme.scrim
        border.width: tile.visualFocus ? 2 : 1
    }

    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: tile.unit

            Rectangle {
                width: tile.pictureSize
                height: width
                radius: tile.unit
                color: tile.tileColor

                // Decoded off the GUI thread: the tiles are made with the dashboard, before its
                // data arrives.
                Image {
                    anchors.fill: parent
                    source: tile.picture
                    asynchronous: true
                    sourceSize.width: 150
                    sourceSize.height: 150
                    fillMode: Image.Stretch
                }
            }
            ZLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, tile.availableWidth - tile.pictureSize - tile.unit)
                text: tile.text
                color: Theme.scrim
                elide: Text.ElideRight
                font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                                weight: Font.DemiBold, letterSpacing: Theme.titleLarge.letterSpacing })
            }
        }
    }
}
