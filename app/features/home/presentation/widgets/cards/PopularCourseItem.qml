// The course card of the rank-achiever and trending carousels: thumbnail, tags, title, the coupon
// line, the price chip and "Get this Course". A passive view: the carousel makes it one tap target.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: card

    property int itemIndex: 0
    property var itemData: ({})
    readonly property real unit: SizeConfig.unit
    readonly property var shownTags: HomeCardRules.cardTags(itemData.tags ?? [])

    objectName: "popularCourseItem" + itemIndex
    color: Theme.onPrimary
    radius: 2 * unit

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: card.unit }
        spacing: card.unit

        CourseTags {
            objectName: "popularCourseTag"
            width: texts.width
            tags: card.shownTags
        }
        ZLabel {
            objectName: "popularCourseTitle"
            width: texts.width
            text: card.itemData.title ?? ""
            font.family: Theme.titleSmall.family
            font.pixelSize: Theme.titleSmall.pixelSize
            font.weight: Font.DemiBold
            font.underline: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        DiscountLine {
            objectName: "popularCourseDiscount"
            width: texts.width
            coupon: card.itemData.discountCoupon ?? ({})
        }
        Item {
            width: texts.width
            height: Math.max(chip.implicitHeight, getButton.implicitHeight)
            PriceChip {
                id: chip
                objectName: "popularCoursePrice"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - getButton.width - card.unit)
                price: card.itemData.price ?? ""
            }
            CustomBlueButton {
                id: getButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Get this Course"
            }
        }
    }

    RoundedNetworkImage {
        objectName: "popularCourseThumbnail"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top; margins: card.unit }
        imageUrl: card.itemData.thumbnail ?? ""
        fillMode: Image.PreserveAspectFit
        radius: card.unit
    }
}
