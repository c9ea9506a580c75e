// One module of the list: the cover on the left third, in a rounded 0xFF62CFF4 card with a light
// shadow; the bold title and, at the right below it, the 0xFFFFA2E5 label "PAID" or "FREE".
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Item {
    id: item

    property string title
    property string price
    property string imageUrl
    signal tapped()

    readonly property real unit: SizeConfig.unit

    implicitHeight: 14 * item.unit
    Accessible.role: Accessible.Button
    Accessible.name: item.title
    Accessible.onPressAction: item.tapped()
    KeyPress.onActivated: item.tapped()

    SoftShadow {
        target: cover
        boxRadius: item.unit
    }
    Rectangle {
        id: cover
        x: item.unit
        y: item.unit
        width: (item.width - 2 * item.unit) / 3
        height: item.height - 2 * item.unit
        radius: item.unit
        color: "#62CFF4"
        clip: true

        NetworkImageWidget {
            anchors.fill: parent
            imageUrl: item.imageUrl
            fillMode: Image.Stretch
        }
    }

    ZLabel {
        id: titleText
        objectName: "subModuleTitle"
        anchors.left: cover.right
        anchors.leftMargin: item.unit
        anchors.right: parent.right
        anchors.rightMargin: item.unit
        y: item.unit
        text: item.title
        font.bold: true
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }

    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: item.unit
        anchors.top: titleText.bottom
        anchors.topMargin: item.unit
        width: tag.implicitWidth + 2 * item.unit
        height: tag.implicitHeight + item.unit
        radius: item.unit / 2
        color: "#FFA2E5"

        ZLabel {
            id: tag
            objectName: "subModuleTag"
            anchors.centerIn: parent
            text: ModulesRules.priceTag(item.price)
            font: Theme.labelMedium
        }
    }

    TapHandler {
        onTapped: item.tapped()
    }
}
