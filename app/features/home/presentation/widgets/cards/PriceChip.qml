// The price of a course card or row: "₹ <price>/-" above 0, else "FREE", on a green rounded box.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: chip
    property string price: ""
    readonly property string text: HomeCardRules.priceChipText(price)
    readonly property real unit: SizeConfig.unit

    color: "#31D9B7"
    radius: 0.8 * unit
    implicitWidth: label.implicitWidth + 2 * unit
    implicitHeight: label.implicitHeight + unit

    ZLabel {
        id: label
        objectName: chip.objectName !== "" ? chip.objectName + "Text" : ""
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 2 * chip.unit)
        text: chip.text
        font.family: Theme.labelSmall.family
        font.pixelSize: Theme.labelSmall.pixelSize
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
}
