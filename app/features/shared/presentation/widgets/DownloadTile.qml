// The download tiles' look: a full-width box with one unit of margin, corners of two units and a
// shadow in the outline-variant colour; inside, one unit of space at the sides and two above and
// below, a four-unit-square icon, one unit, and the title in titleMedium, weight 600.
import QtQuick
import Zenvaro.Shared

Item {
    id: tile

    property string title
    property color tileColor: "transparent"
    // The icon: an image address (a resource or the network); the logo when it is empty.
    property string iconSource
    property bool networkIcon: false
    property real shadowBlur: 2

    signal tapped()

    readonly property real unit: SizeConfig.unit

    implicitHeight: box.implicitHeight + 2 * unit

    Accessible.role: Accessible.Button
    Accessible.name: tile.title
    Accessible.onPressAction: tile.tapped()
    KeyPress.onActivated: tile.tapped()

    SoftShadow {
        target: box
        boxRadius: 2 * tile.unit
        blur: tile.shadowBlur
    }

    RoundedBox {
        id: box
        objectName: tile.objectName !== "" ? tile.objectName + "Box" : ""
        anchors.fill: parent
        anchors.margins: tile.unit
        implicitHeight: Math.max(4 * tile.unit, titleText.implicitHeight) + 4 * tile.unit
        radius: 2 * tile.unit
        color: tile.tileColor

        TapHandler {
            onTapped: tile.tapped()
        }

        Image {
            id: icon
            objectName: tile.objectName !== "" ? tile.objectName + "Icon" : ""
            x: tile.unit
            anchors.verticalCenter: parent.verticalCenter
            width: 4 * tile.unit
            height: 4 * tile.unit
            visible: !tile.networkIcon
            source: tile.networkIcon ? "" : tile.iconSource
            sourceSize.width: 80
            sourceSize.height: 80
            fillMode: Image.PreserveAspectFit
        }
        NetworkImageWidget {
            x: tile.unit
            anchors.verticalCenter: parent.verticalCenter
            width: 4 * tile.unit
            height: 4 * tile.unit
            visible: tile.networkIcon
            imageUrl: tile.networkIcon ? tile.iconSource : ""
            fillMode: Image.PreserveAspectFit
        }

        ZLabel {
            id: titleText
            objectName: tile.objectName !== "" ? tile.objectName + "Title" : ""
            x: icon.x + icon.width + tile.unit
            width: Math.max(0, parent.width - x - tile.unit)
            anchors.verticalCenter: parent.verticalCenter
            text: tile.title
            wrapMode: Text.Wrap
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                            weight: Font.DemiBold, letterSpacing: Theme.titleMedium.letterSpacing })
        }
    }
}
