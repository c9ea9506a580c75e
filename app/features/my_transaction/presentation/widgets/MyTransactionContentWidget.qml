// One order as a card the width of the list: the hand icon and, beside it and aligned to the top,
// the order's HTML message.
import QtQuick
import Zenvaro.Shared

RoundedBox {
    id: card
    objectName: "myTransactionItem"

    // {message}, "" when the order has none.
    required property var transaction

    readonly property real unit: SizeConfig.unit

    height: Math.max(icon.height, message.height) + 3 * unit
    radius: 1.2 * unit
    color: Theme.surface
    border.color: Theme.outlineVariant

    Image {
        id: icon
        objectName: "myTransactionIcon"
        x: 1.5 * card.unit
        y: 1.5 * card.unit
        width: 3 * card.unit
        height: 3 * card.unit
        source: "qrc:/assets/icons/hand_emoji.svg"
        sourceSize.width: 60
        sourceSize.height: 60
    }

    ServiceHtmlText {
        id: message
        objectName: "myTransactionMessageHtml"
        x: icon.x + icon.width + card.unit
        y: 1.5 * card.unit
        width: card.width - x - 1.5 * card.unit
        html: card.transaction.message ?? ""
        font: Theme.bodyMedium
        color: Theme.onSurface
    }
}
