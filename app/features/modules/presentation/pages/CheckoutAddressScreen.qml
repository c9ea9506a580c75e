// The delivery address of a study-module order.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "checkoutAddressScreen"

    required property CheckoutAddressBloc bloc
    required property string orderId
    required property string idValue
    required property string name
    required property string price
    required property string delivery

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Checkout"
        onBack: Router.back()
    }

    CheckoutAddressBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        orderId: screen.orderId
        productId: screen.idValue
        productName: screen.name
        productPrice: screen.price
        deliverCharges: screen.delivery
    }
}
