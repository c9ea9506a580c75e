// The student's order history: the common app bar above the list of orders.
import QtQuick
import Zenvaro.Shared
import Zenvaro.MyTransaction

Rectangle {
    id: screen
    objectName: "transactionScreen"

    // Provided by the route: a new holder per visit.
    required property MyTransactionBloc bloc

    color: Theme.scaffoldBackground

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "My Transaction"
        onBack: Router.back()
    }

    MyTransactionBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
