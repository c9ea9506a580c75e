// The plain card row of ComonListItem, ComonListItemWidget and ComonListItemWidget2: with one unit of
// space on every side, an image box (one share of the width, filled 0xFF62CFF4 and shadowed), one
// unit, and a text column (two shares) with the title in titleMedium bold and, when `line` is given,
// a line in labelMedium. A tap anywhere runs `tapped`.
import QtQuick
import Zenvaro.Shared

Item {
    id: row

    property string title
    // The second line of the text column; empty for none.
    property string line
    // The box's picture, stretched to fill it and clipped to its corners; with `showsPicture` false the
    // box shows the logo instead, inset by two units at the sides and one above and below.
    property string imageUrl
    property bool showsPicture: false
    property real cornerRadius: unit
    // The colour behind the row (the picture's corners are covered in it).
    property color backdrop: Theme.background

    signal tapped()

    readonly property real unit: SizeConfig.unit
    readonly property real imageBoxWidth: Math.max(0, (width - 3 * unit) / 3)
    // A picture keeps its proportions at the box's width; the logo box is as high as the text beside it,
    // at least eight units.
    readonly property real imageBoxHeight: showsPicture
            ? imageBoxWidth * (picture.loaded && picture.implicitWidth > 0 ? picture.implicitHeight / picture.implicitWidth : 9 / 16)
            : Math.max(8 * unit, texts.implicitHeight)

    implicitHeight: Math.max(imageBoxHeight, texts.implicitHeight) + 2 * unit

    Accessible.role: Accessible.Button
    Accessible.name: row.line !== "" ? row.title + ", " + row.line : row.title
    Accessible.onPressAction: row.tapped()
    KeyPress.onActivated: row.tapped()

    TapHandler {
        onTapped: row.tapped()
    }

    SoftShadow {
        target: imageBox
        boxRadius: row.cornerRadius
        blur: 4
    }

    Rectangle {
        id: imageBox
        objectName: row.objectName !== "" ? row.objectName + "ImageBox" : ""
        x: row.unit
        y: row.unit
        width: row.imageBoxWidth
        height: row.imageBoxHeight
        radius: row.cornerRadius
        color: "#62CFF4"

        RoundedPicture {
            anchors.fill: parent
            visible: row.showsPicture
            radius: row.cornerRadius
            clipped: true
            backdrop: row.backdrop
            NetworkImageWidget {
                id: picture
                imageUrl: row.showsPicture ? row.imageUrl : ""
                fillMode: Image.Stretch
            }
        }

        Image {
            anchors.fill: parent
            anchors.leftMargin: 2 * row.unit
            anchors.rightMargin: 2 * row.unit
            anchors.topMargin: row.unit
            anchors.bottomMargin: row.unit
            visible: !row.showsPicture
            source: "qrc:/assets/logo/logo.webp"
            fillMode: Image.PreserveAspectFit
        }
    }

    Column {
        id: texts
        x: imageBox.x + imageBox.width + row.unit
        y: row.unit
        width: Math.max(0, row.width - x - row.unit)
        spacing: row.unit

        ZLabel {
            objectName: row.objectName !== "" ? row.objectName + "Title" : ""
            width: parent.width
            text: row.title
            wrapMode: Text.Wrap
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
        }
        ZLabel {
            objectName: row.objectName !== "" ? row.objectName + "Line" : ""
            width: parent.width
            visible: row.line !== ""
            text: row.line
            wrapMode: Text.Wrap
            font: Theme.labelMedium
        }
    }
}
