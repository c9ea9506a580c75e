// A tile of the about index: a rounded box in its colour with its picture (6 units square) and, beside
// it, its text. A tap anywhere on the tile runs its action.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: tile

    property string text
    property url imageSource
    signal tapped()

    readonly property real unit: SizeConfig.unit

    radius: unit
    Accessible.role: Accessible.Button
    Accessible.name: tile.text
    Accessible.onPressAction: tile.tapped()
    KeyPress.onActivated: tile.tapped()

    Row {
        anchors.centerIn: parent
        spacing: tile.unit

        Image {
            objectName: "aboutTileImage"
            width: 6 * tile.unit
            height: 6 * tile.unit
            anchors.verticalCenter: parent.verticalCenter
            source: tile.imageSource
            sourceSize.width: 120
            sourceSize.height: 120
            fillMode: Image.PreserveAspectFit
        }

        ZLabel {
            objectName: "aboutTileText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, tile.width - 9 * tile.unit)
            text: tile.text
            font: Qt.font({ family: Theme.titleSmall.family, pixelSize: Theme.titleSmall.pixelSize,
                            weight: Font.DemiBold, letterSpacing: Theme.titleSmall.letterSpacing })
            wrapMode: Text.Wrap
        }
    }

    TapHandler {
        onTapped: tile.tapped()
    }
}
