// The row of the "All Courses" list: thumbnail in the left third, title, plain-text description and
// up to two tags beside it; under them the coupon line and the price chip with "Get this Course".
// A passive view: the list makes it one tap target.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: row

    property var course: ({})
    readonly property real unit: SizeConfig.unit
    readonly property var shownTags: HomeCardRules.rowTags(course.tags ?? [])

    RoundedBox {
        id: card
        anchors { fill: parent; leftMargin: row.unit; topMargin: row.unit; rightMargin: row.unit }
        color: Theme.onPrimary
        radius: row.unit

        Item {
            id: bottomBlock
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: row.unit }
            height: bottomColumn.implicitHeight
            Column {
                id: bottomColumn
                width: parent.width
                spacing: 0.5 * row.unit
                DiscountLine {
                    objectName: "courseItemDiscount"
                    width: bottomColumn.width
                    coupon: row.course.discountCoupon ?? ({})
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Item {
                    width: bottomColumn.width
                    height: Math.max(chip.implicitHeight, getButton.implicitHeight)
                    PriceChip {
                        id: chip
                        objectName: "courseItemPrice"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - getButton.width - row.unit)
                        price: row.course.price ?? ""
                    }
                    CustomBlueButton {
                        id: getButton
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Get this Course"
                    }
                }
            }
        }

        Item {
            id: upper
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBlock.top; margins: row.unit }
            clip: true
            RoundedNetworkImage {
                id: thumb
                objectName: "courseItemThumbnail"
                width: (upper.width - row.unit) / 3
                height: upper.height
                imageUrl: row.course.thumbnail ?? ""
                fillMode: Image.PreserveAspectCrop
                radius: row.unit
                // On the card, clipped by this block: the cheap cut (see RoundedNetworkImage).
                backdrop: card.color
            }
            Column {
                x: thumb.width + row.unit
                width: upper.width - x
                spacing: 0.5 * row.unit
                ZLabel {
                    objectName: "courseItemTitle"
                    width: parent.width
                    text: row.course.title ?? ""
                    font.family: Theme.titleSmall.family
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.DemiBold
                    font.underline: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                ZLabel {
                    objectName: "courseItemDescription"
                    width: parent.width
                    text: HomeCardRules.plainText(row.course.description ?? "")
                    font: Theme.bodySmall
                    wrapMode: Text.Wrap
                    maximumLineCount: row.shownTags.length > 0 ? 2 : 3
                    elide: Text.ElideRight
                }
                CourseTags {
                    objectName: "courseItemTag"
                    width: parent.width
                    tags: row.shownTags
                }
            }
        }
    }
}
