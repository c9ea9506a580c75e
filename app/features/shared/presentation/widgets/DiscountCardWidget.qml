// The coupon's card in the onPrimary colour: the code alone, selectable (a right click offers
// "Copy"), in bodyMedium bold and the error colour; then one sentence of five runs: "Apply discount
// code ", the code (bodyMedium bold, green), " for getting ", the percent as a whole number and "%"
// (bold, green) and " discount.".
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Rectangle {
    id: card

    property string code
    property string percent

    readonly property real unit: SizeConfig.unit

    color: Theme.onPrimary
    radius: 4
    implicitHeight: content.implicitHeight + 2 * unit

    Column {
        id: content
        x: card.unit
        y: card.unit
        width: card.width - 2 * card.unit
        spacing: 0

        TextEdit {
            id: codeText
            objectName: "discountCode"
            width: parent.width
            text: card.code
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Theme.error
            selectionColor: Theme.primary
            selectedTextColor: Theme.onPrimary
            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.bodyMedium.letterSpacing })
            Accessible.role: Accessible.StaticText
            Accessible.name: text

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint, button) => copyMenu.popup()
            }

            Menu {
                id: copyMenu
                objectName: "discountCodeMenu"
                MenuItem {
                    objectName: "discountCodeCopy"
                    text: "Copy"
                    enabled: codeText.selectedText !== ""
                    onTriggered: codeText.copy()
                }
            }
        }

        Text {
            objectName: "discountSentence"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            text: ListItemRules.discountSentence(card.code, card.percent, Theme.fontFamily,
                                                 Theme.bodySmall.pixelSize, Theme.bodyMedium.pixelSize,
                                                 Theme.onSurface, "#1BB75D")
            Accessible.role: Accessible.StaticText
            Accessible.name: ListItemRules.discountSentenceText(card.code, card.percent)
        }
    }
}
