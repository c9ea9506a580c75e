// The payment method of a study-module order: "Pay now" runs the payment; a confirmed payment goes
// back to the root screen.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "checkoutScreen"

    required property CheckoutBloc bloc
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

    CheckoutBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        orderId: screen.orderId
        productId: screen.productId
        productPrice: screen.productPrice
        deliverCharges: screen.deliverCharges
        city: screen.city
        stateName: screen.stateName
        deliverAddress: screen.deliverAddress
    }
}
