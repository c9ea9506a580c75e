// The purchase's body: the card with title, duration and price; the discount code with "Apply" or
// "Remove"; the total, the discount and the final price; the bank-charges note; "Pay Now". The
// buttons are disabled while a discount request or a payment runs; the one whose request runs shows
// it with its spinner.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Flickable {
    id: body
    objectName: "buyCourseBody"

    required property BuyCourseBloc bloc
    required property string title
    required property string orderId
    // BuyCourseBloc.durationFields of the route's extra map.
    required property var duration

    readonly property real unit: SizeConfig.unit
    // The holder goes before this view when the page is removed.
    readonly property bool applied: body.bloc ? body.bloc.discountApplied : false
    readonly property bool busy: body.bloc ? body.bloc.applying || body.bloc.paying : false
    readonly property string finalPrice: body.bloc ? body.bloc.finalPrice(body.duration.price, body.bloc.discountText) : ""

    clip: true
    contentWidth: width
    contentHeight: column.height + 4 * body.unit
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 2 * body.unit
        y: 2 * body.unit
        width: body.width - 4 * body.unit
        spacing: 2 * body.unit

        Rectangle {
            width: parent.width
            height: card.height + 3 * body.unit
            radius: body.unit
            color: Theme.surface
            border.color: Theme.outlineVariant

            Grid {
                id: card
                x: body.unit
                y: 1.5 * body.unit
                width: parent.width - 2 * body.unit
                columns: 3
                rowSpacing: body.unit
                readonly property real cell: card.width / 3

                ZLabel { width: card.cell; horizontalAlignment: Text.AlignHCenter; text: "Title" }
                ZLabel { width: card.cell; horizontalAlignment: Text.AlignHCenter; text: "Duration" }
                ZLabel { width: card.cell; horizontalAlignment: Text.AlignHCenter; text: "Price" }
                ZLabel {
                    objectName: "buyCourseTitle"
                    width: card.cell
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.bold: true
                    text: body.title
                }
                ZLabel {
                    objectName: "buyCourseDuration"
                    width: card.cell
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.bold: true
                    text: body.duration.duration + " " + body.duration.duration_type
                }
                ZLabel {
                    objectName: "buyCoursePrice"
                    width: card.cell
                    horizontalAlignment: Text.AlignHCenter
                    font.bold: true
                    text: body.duration.hasPrice ? body.duration.price : "0"
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(codeField.height, codeButton.height)

            ZTextField {
                id: codeField
                objectName: "discountCodeField"
                anchors.left: parent.left
                anchors.right: codeButton.left
                anchors.rightMargin: body.unit
                placeholderText: "Enter discount code"
            }
            ZButton {
                id: codeButton
                objectName: body.applied ? "removeDiscountButton" : "applyDiscountButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !body.busy
                busy: body.bloc ? body.bloc.applying : false
                text: body.applied ? "Remove" : "Apply"
                // The label as written (the style would capitalise a button's label).
                font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize,
                                weight: Theme.labelLarge.weight, letterSpacing: Theme.labelLarge.letterSpacing,
                                capitalization: Font.MixedCase })
                color: body.applied ? Theme.error : "#FF9800"
                textColor: "#FFFFFF"
                onClicked: {
                    if (body.applied) {
                        codeField.text = ""
                        body.bloc.removeDiscount()
                    } else {
                        body.bloc.applyDiscount(codeField.text, body.duration.hasPrice ? body.duration.price : "0")
                    }
                }
            }
        }

        PriceLine { label: "Total:"; value: body.duration.price; valueName: "buyCourseTotal" }
        PriceLine { label: "Discount:"; value: body.bloc ? body.bloc.discountText : ""; valueName: "buyCourseDiscount" }
        Rectangle { width: parent.width; height: 1; color: Theme.outlineVariant }
        PriceLine { label: "Final Price:"; value: body.finalPrice; valueName: "buyCourseFinalPrice"; bold: true }
        Rectangle { width: parent.width; height: 1; color: Theme.outlineVariant }

        ZLabel {
            objectName: "bankChargesNote"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            font: Theme.bodySmall
            text: "Bank charges may apply if paying through debit card(0.4% - 0.9% + GST) or credit card(1.05%+GST). No bank charges if paying through UPI payment"
        }

        BlueButtonWidget {
            objectName: "payNowButton"
            anchors.horizontalCenter: parent.horizontalCenter
            busy: body.bloc ? body.bloc.paying : false
            pressAction: body.busy ? null : function() {
                body.bloc.generatePaymentToken(body.orderId, body.finalPrice, body.duration.duration,
                                               body.duration.duration_type, body.duration.seriesId)
            }
            ZLabel { text: "Pay Now"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
    }

    component PriceLine: Item {
        id: line
        property string label
        property string value
        property string valueName
        property bool bold: false
        width: parent ? parent.width : 0
        height: valueText.implicitHeight
        ZLabel { text: line.label; font.bold: line.bold }
        ZLabel {
            id: valueText
            objectName: line.valueName
            anchors.right: parent.right
            text: line.value
            font.bold: line.bold
        }
    }
}
