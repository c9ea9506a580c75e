// The row of the success-mantra and help-topic lists: the picture across the row, 36 units high
// (the play overlay when the item has a link), then the title, up to eight lines of the description
// as plain text and "Know More". A passive view: the list makes it one tap target.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

MediaBox {
    id: row

    property var itemData: ({})
    readonly property real unit: SizeConfig.unit

    implicitHeight: picture.height + texts.implicitHeight + 2 * unit

    RoundedNetworkImage {
        id: picture
        objectName: "helpItemPicture"
        width: row.width
        height: 36 * row.unit
        imageUrl: row.itemData.url ?? ""
        fillMode: Image.Stretch
        radius: 2 * row.unit
    }
    PlayButton {
        objectName: "helpItemPlay"
        anchors.centerIn: picture
        visible: row.itemData.showsPlay === true
    }
    Column {
        id: texts
        x: row.unit
        y: picture.height + row.unit
        width: row.width - 2 * row.unit
        ZLabel {
            objectName: "helpItemTitle"
            width: texts.width
            text: row.itemData.title ?? ""
            font.family: Theme.titleSmall.family
            font.pixelSize: Theme.titleSmall.pixelSize
            font.weight: Font.DemiBold
            font.underline: true
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 0.5 * row.unit }
        ZLabel {
            objectName: "helpItemDescription"
            width: texts.width
            text: HomeCardRules.plainText(row.itemData.description ?? "")
            font: Theme.labelSmall
            wrapMode: Text.Wrap
            maximumLineCount: 8
            elide: Text.ElideRight
        }
        Item { width: 1; height: row.unit }
        CustomBlueButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Know More"
        }
    }
}
