// The coupon box of the detail footers: a card in the primary colour with one unit of space inside,
// holding the heading "Special Discount For You!" (Pacifico, a pink-to-green gradient) beside a sun,
// and the coupon's card.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: section

    property string code
    property string percent

    readonly property real unit: SizeConfig.unit

    color: Theme.primary
    radius: 4
    implicitWidth: content.implicitWidth + 2 * unit
    implicitHeight: content.implicitHeight + 2 * unit

    Column {
        id: content
        x: section.unit
        y: section.unit
        width: section.width - 2 * section.unit
        spacing: section.unit

        Row {
            spacing: section.unit
            Image {
                objectName: "discountSun"
                width: 2 * section.unit
                height: 2 * section.unit
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/icons/sun_emoji.svg"
                sourceSize.width: 2 * width
                sourceSize.height: 2 * height
            }
            GradientText {
                objectName: "discountHeading"
                anchors.verticalCenter: parent.verticalCenter
                text: "Special Discount For You!"
                font: Qt.font({ family: "Pacifico", pixelSize: Theme.bodyLarge.pixelSize,
                                letterSpacing: Theme.bodyLarge.letterSpacing })
                horizontalAlignment: Text.AlignLeft
                begin: Qt.point(0, 0)
                end: Qt.point(1, 1)
                gradient: Gradient {
                    GradientStop { position: 0; color: "#FFA2E5" }
                    GradientStop { position: 1; color: "#1BB75D" }
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        DiscountCardWidget {
            objectName: "discountCard"
            width: parent.width
            code: section.code
            percent: section.percent
        }
    }
}
