// The list of orders in the service's order. Asks its holder for them once, when it is first shown;
// shows a progress indicator until the answer (the holder has no loading state), then the orders (an
// empty page for none) or the holder's message.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.MyTransaction

Item {
    id: body
    objectName: "myTransactionBody"

    required property MyTransactionBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property int kind: bloc.kind

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.loadTransactions()

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === MyTransactionBloc.MyTransactionInitial
    }

    ZLabel {
        objectName: "myTransactionMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 4 * body.unit)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: body.kind === MyTransactionBloc.TransactionsErrorState
        text: body.bloc.message
    }

    ListView {
        id: list
        objectName: "myTransactionList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.fill: parent
        visible: body.kind === MyTransactionBloc.TransactionsLoadedState
        model: body.bloc.transactions
        clip: true
        topMargin: 1.5 * body.unit
        bottomMargin: 1.5 * body.unit
        spacing: body.unit

        delegate: Item {
            id: row
            required property var modelData
            width: list.width
            height: content.height

            MyTransactionContentWidget {
                id: content
                x: 1.5 * body.unit
                width: parent.width - 3 * body.unit
                transaction: row.modelData
            }
        }
    }
}
