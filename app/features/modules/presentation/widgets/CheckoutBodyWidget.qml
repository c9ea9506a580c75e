// The payment method: "Payment Method", the one (always selected) online method with "Pay now", and
// "Order Summary" back to the summary. "Pay now" is disabled while a payment runs.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Modules

Item {
    id: body

    required property CheckoutBloc bloc
    required property string orderId
    required property string productId
    required property string productPrice
    required property string deliverCharges
    required property string city
    required property string stateName
    required property string deliverAddress

    readonly property real unit: SizeConfig.unit

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === CheckoutBloc.Error) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === CheckoutBloc.PaymentUpdated) {
                Router.goLocation("/root")
                SnackBarUtil.showSuccess("Payment Completed Successfully!")
            }
        }
    }

    Column {
        x: 2 * body.unit
        y: 2 * body.unit
        width: body.width - 4 * body.unit
        spacing: 2 * body.unit

        ZLabel {
            objectName: "paymentMethodHeading"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Payment Method"
            font.bold: true
            font.pixelSize: Theme.titleMedium.pixelSize
        }

        Item {
            width: parent.width
            height: Math.max(radio.implicitHeight, payButton.implicitHeight)

            RadioButton {
                id: radio
                objectName: "onlinePaymentRadio"
                anchors.verticalCenter: parent.verticalCenter
                checked: true
                // The one method: choosing it changes nothing.
                onToggled: radio.checked = true
                Accessible.name: methodText.text
                Accessible.onPressAction: radio.checked = true
            }
            ZLabel {
                id: methodText
                anchors.left: radio.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Online Peyment Mathod"
            }
            BlueButtonWidget {
                id: payButton
                objectName: "payNowButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                busy: body.bloc.paying
                pressAction: body.bloc.paying ? null : function() {
                    body.bloc.generatePaymentToken(body.orderId,
                                                   ModulesRules.payable(body.productPrice, body.deliverCharges),
                                                   body.city, body.stateName, body.deliverAddress, body.productId)
                }
                ZLabel { text: "Pay now"; color: Theme.onPrimary; font: Theme.labelLarge }
            }
        }

        BlueButtonWidget {
            objectName: "orderSummaryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            pressAction: function() { Router.pop() }
            ZLabel { text: "Order Summary"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
    }

    LoadingWidget {
        objectName: "checkoutLoading"
        anchors.fill: parent
        visible: body.bloc.kind === CheckoutBloc.Loading
    }
}
