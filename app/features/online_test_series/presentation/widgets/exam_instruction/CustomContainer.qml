// One key figure of a test's instructions: the picture, the title and the value in orange, on the
// inverse-primary colour at half strength.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: box

    property string title
    property string value
    // The path of the picture (an asset).
    property url image

    readonly property real unit: SizeConfig.unit

    implicitHeight: Math.max(3 * unit, titleText.implicitHeight) + 2 * unit
    radius: unit
    color: Qt.rgba(Theme.inversePrimary.r, Theme.inversePrimary.g, Theme.inversePrimary.b, 0.5)

    Image {
        id: picture
        anchors { left: parent.left; leftMargin: box.unit; verticalCenter: parent.verticalCenter }
        width: 3 * box.unit
        height: 3 * box.unit
        source: box.image
        sourceSize.width: 96
        sourceSize.height: 96
        fillMode: Image.PreserveAspectFit
    }
    ZLabel {
        id: titleText
        anchors { left: picture.right; leftMargin: box.unit; right: valueText.left; rightMargin: box.unit; verticalCenter: parent.verticalCenter }
        wrapMode: Text.Wrap
        font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.bodyLarge.letterSpacing })
        text: box.title
    }
    ZLabel {
        id: valueText
        objectName: box.objectName !== "" ? box.objectName + "Value" : ""
        anchors { right: parent.right; rightMargin: box.unit; verticalCenter: parent.verticalCenter }
        color: "#EB984D"
        font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.bodyLarge.letterSpacing })
        text: box.value
    }
}
