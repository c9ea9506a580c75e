// The order summary of a study module: product, delivery charge and the amount payable.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "orderSummaryScreen"

    required property string orderId
    required property string productId
    required property string productName
    required property string productPrice
    required property string deliverCharges
    required property string city
    required property string stateName
    required property string deliverAddress

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Checkout"
        onBack: Router.back()
    }

    OrderSummaryBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        productName: screen.productName
        productPrice: screen.productPrice
        deliverCharges: screen.deliverCharges
        onPaymentMethod: Router.push("checkout", {
            orderId: screen.orderId,
            productId: screen.productId,
            productName: screen.productName,
            productPrice: screen.productPrice,
            deliverCharges: screen.deliverCharges,
            city: screen.city,
            state: screen.stateName,
            deliverAddress: screen.deliverAddress
        }, null)
    }
}
