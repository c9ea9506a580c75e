// The course purchase: one duration of a class series, a discount code, and the payment.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Rectangle {
    id: screen
    objectName: "buyCourseScreen"

    required property BuyCourseBloc bloc
    required property string title
    required property string order_id
    // A map whose "duration" is the VideoDuration being bought (the route checks it).
    required property var extra

    color: Theme.background

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === BuyCourseBloc.Error) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === BuyCourseBloc.PaymentUpdated) {
                Router.goLocation("/root")
                SnackBarUtil.showSuccess("Payment Completed Successfully!")
            }
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: "Buy Our Courses"
        onBack: Router.back()
    }

    BuyCourseBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        title: screen.title
        orderId: screen.order_id
        duration: screen.bloc.durationFields(screen.extra)
    }

    // A request of "Apply" or "Pay Now" shows on its button's own spinner: this one stands in only
    // for a request that no button shows, so that one spinner turns for a request.
    LoadingWidget {
        objectName: "buyCourseLoading"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: screen.bloc.kind === BuyCourseBloc.Loading && !screen.bloc.applying && !screen.bloc.paying
    }
}
