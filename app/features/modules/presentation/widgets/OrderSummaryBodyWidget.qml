// The summary: "Order Summary", the product with its price, "Delivery" as received, a divider, the
// amount payable, and the buttons "Delivery Address" (back to the form) and "Payment Method".
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Item {
    id: body

    required property string productName
    required property string productPrice
    required property string deliverCharges
    signal paymentMethod()

    readonly property real unit: SizeConfig.unit

    Column {
        x: 2 * body.unit
        y: 2 * body.unit
        width: body.width - 4 * body.unit
        spacing: 2 * body.unit

        ZLabel {
            objectName: "orderSummaryHeading"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Order Summary"
            font.bold: true
            font.pixelSize: Theme.titleMedium.pixelSize
        }

        Item {
            width: parent.width
            height: Math.max(nameText.implicitHeight, priceText.implicitHeight)
            ZLabel {
                id: nameText
                objectName: "orderProductName"
                width: parent.width - priceText.implicitWidth - body.unit
                text: body.productName
                wrapMode: Text.Wrap
            }
            ZLabel {
                id: priceText
                objectName: "orderProductPrice"
                anchors.right: parent.right
                text: ModulesRules.amount(body.productPrice)
            }
        }

        Item {
            width: parent.width
            height: deliveryText.implicitHeight
            ZLabel { text: "Delivery" }
            ZLabel {
                id: deliveryText
                objectName: "orderDelivery"
                anchors.right: parent.right
                text: body.deliverCharges
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }

        Item {
            width: parent.width
            height: payableText.implicitHeight
            ZLabel { text: "Amount Payable"; font.bold: true }
            ZLabel {
                id: payableText
                objectName: "orderAmountPayable"
                anchors.right: parent.right
                text: ModulesRules.payable(body.productPrice, body.deliverCharges)
                font.bold: true
            }
        }
    }

    // Above the message area while a message shows, so that both stay in sight and in reach.
    Row {
        objectName: "orderSummaryButtons"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2 * body.unit + SnackBarUtil.coveredHeight
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2 * body.unit

        BlueButtonWidget {
            objectName: "deliveryAddressButton"
            pressAction: function() { Router.pop() }
            ZLabel { text: "Delivery Address"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
        BlueButtonWidget {
            objectName: "paymentMethodButton"
            pressAction: function() { body.paymentMethod() }
            ZLabel { text: "Payment Method"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
    }
}
