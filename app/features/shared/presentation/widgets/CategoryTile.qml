// The category tile of ClassroomListItemWidget and of the test-series catalogue's rows: the whole area
// in the given colour and, with one unit of space on every side, an image box (one share), one unit,
// and a text column (two shares) with the title in titleMedium bold, a small card with `countWord`
// and the count when a count is given, and the description in labelSmall, three lines at most.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: tile

    property string title
    property string description
    property string imageUrl
    // The count's card: `countWord` and `count`; no card while `hasCount` is false.
    property bool hasCount: false
    property string count
    property string countWord: "Courses: "

    signal tapped()

    readonly property real unit: SizeConfig.unit

    Accessible.role: Accessible.Button
    Accessible.name: tile.title
    Accessible.onPressAction: tile.tapped()
    KeyPress.onActivated: tile.tapped()

    TapHandler {
        onTapped: tile.tapped()
    }

    SoftShadow {
        target: imageBox
        boxRadius: tile.unit
        blur: 4
    }

    Rectangle {
        id: imageBox
        x: tile.unit
        y: tile.unit
        width: Math.max(0, (tile.width - 3 * tile.unit) / 3)
        height: Math.max(0, tile.height - 2 * tile.unit)
        radius: tile.unit
        color: "#62CFF4"

        NetworkImageWidget {
            objectName: tile.objectName !== "" ? tile.objectName + "Image" : ""
            anchors.fill: parent
            anchors.leftMargin: 2 * tile.unit
            anchors.rightMargin: 2 * tile.unit
            anchors.topMargin: tile.unit
            anchors.bottomMargin: tile.unit
            imageUrl: tile.imageUrl
            fillMode: Image.PreserveAspectFit
        }
    }

    Column {
        x: imageBox.x + imageBox.width + tile.unit
        y: tile.unit
        width: Math.max(0, tile.width - x - tile.unit)
        height: Math.max(0, tile.height - 2 * tile.unit)
        spacing: 0.5 * tile.unit
        clip: true

        ZLabel {
            objectName: tile.objectName !== "" ? tile.objectName + "Title" : ""
            width: parent.width
            text: tile.title
            wrapMode: Text.Wrap
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
        }
        Rectangle {
            objectName: tile.objectName !== "" ? tile.objectName + "CountCard" : ""
            visible: tile.hasCount
            width: countText.implicitWidth + tile.unit
            height: countText.implicitHeight + tile.unit
            radius: 0.6 * tile.unit
            color: Theme.surface
            ZLabel {
                id: countText
                objectName: tile.objectName !== "" ? tile.objectName + "Count" : ""
                anchors.centerIn: parent
                text: tile.countWord + tile.count
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.Bold, letterSpacing: Theme.bodySmall.letterSpacing })
            }
        }
        ZLabel {
            objectName: tile.objectName !== "" ? tile.objectName + "Description" : ""
            width: parent.width
            text: tile.description
            font: Theme.labelSmall
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
