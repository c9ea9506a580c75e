// The card of the success-mantra and help-topic carousels: the picture (with the play overlay when
// the item has a link), the title, two lines of the description as plain text and "Know More". A
// passive view: the carousel makes it one tap target.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: card

    property int itemIndex: 0
    property var itemData: ({})
    readonly property real unit: SizeConfig.unit

    objectName: "recentlyAddedItem" + itemIndex

    MediaBox {
        anchors.fill: parent
        anchors.leftMargin: 0.5 * card.unit
        anchors.rightMargin: 0.5 * card.unit

        Column {
            id: texts
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: card.unit }
            spacing: 0
            ZLabel {
                objectName: "recentlyAddedTitle"
                width: texts.width
                text: card.itemData.title ?? ""
                font.family: Theme.titleSmall.family
                font.pixelSize: Theme.titleSmall.pixelSize
                font.weight: Font.DemiBold
                font.underline: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item { width: 1; height: 0.5 * card.unit }
            ZLabel {
                objectName: "recentlyAddedDescription"
                width: texts.width
                text: HomeCardRules.plainText(card.itemData.description ?? "")
                font: Theme.labelSmall
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item { width: 1; height: card.unit }
            CustomBlueButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Know More"
            }
        }

        RoundedNetworkImage {
            id: picture
            objectName: "recentlyAddedPicture"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top; margins: card.unit }
            imageUrl: card.itemData.url ?? ""
            fillMode: Image.PreserveAspectFit
            radius: card.unit
        }
        PlayButton {
            objectName: "recentlyAddedPlay"
            anchors.centerIn: picture
            visible: card.itemData.showsPlay === true
        }
    }
}
