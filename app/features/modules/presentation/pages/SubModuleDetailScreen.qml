// One study module: its ISBN, title, cover and description, with the footer that puts it into the
// cart and leads on to the delivery address.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "subModuleDetailScreen"

    required property SubModuleBloc bloc
    required property subModuleData extra
    readonly property var module: screen.bloc.moduleFields(screen.extra)

    color: Theme.background

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === SubModuleBloc.Error) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === SubModuleBloc.AddedToCart) {
                SnackBarUtil.showSuccess(fields.message)
                Router.push("checkout-address", {
                    orderId: fields.orderId,
                    id: screen.module.id,
                    name: screen.module.producttitle,
                    price: screen.module.discountprice,
                    delivery: screen.module.delivery_charge
                }, null)
            }
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.module.producttitle
        onBack: Router.back()
    }

    SubModuleDetailBodyScreen {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        module: screen.module
    }

    // Above the message area while a message shows: a refused cart leaves "Buy Now" in sight.
    SubModuleDetailFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: SnackBarUtil.coveredHeight
        module: screen.module
        busy: screen.bloc.busy
        onBuyNow: screen.bloc.addToCart(screen.module.cat_id === "" ? "0" : screen.module.cat_id,
                                        screen.module.id === "" ? "0" : screen.module.id, "",
                                        screen.module.price === "" ? "0" : screen.module.price,
                                        screen.module.discountprice)
    }

    LoadingWidget {
        objectName: "subModuleDetailLoading"
        anchors.fill: parent
        visible: screen.bloc.kind === SubModuleBloc.Loading
    }
}
