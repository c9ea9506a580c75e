// The coupon line of a course card or row: "Apply discount code <name> for getting <n>% discount",
// all bold, the name and the percent in green.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Text {
    id: line
    property var coupon: ({})
    readonly property bool attached: coupon !== undefined && coupon !== null && Object.keys(coupon).length > 0
    readonly property string plainText: HomeCardRules.discountSentenceText(coupon.name ?? "", coupon.percent ?? "")

    visible: attached
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.family: Theme.bodySmall.family
    font.pixelSize: Theme.bodySmall.pixelSize
    font.weight: Font.Bold
    color: Theme.onSurface
    text: attached ? HomeCardRules.discountSentence(coupon.name ?? "", coupon.percent ?? "", Theme.onSurface, "#1BB75D") : ""

    Accessible.role: Accessible.StaticText
    Accessible.name: attached ? plainText : ""
}
