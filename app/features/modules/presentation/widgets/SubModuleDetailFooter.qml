// The detail's footer: a bar with a shadow holding the price card (₹ discount price, then the list
// price struck through) and the button "Buy Now" (0xFF0029FF).
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: footer
    objectName: "subModuleDetailFooter"

    required property var module
    // A cart order is in flight: "Buy Now" shows it is busy and takes no press.
    property bool busy: false
    signal buyNow()

    readonly property real unit: SizeConfig.unit

    height: 9 * footer.unit
    color: Theme.surface

    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        }
    }

    Rectangle {
        id: priceCard
        x: footer.unit
        anchors.verticalCenter: parent.verticalCenter
        width: priceRow.implicitWidth + 3 * footer.unit
        height: priceRow.implicitHeight + 2 * footer.unit
        radius: footer.unit
        color: Theme.surface
        border.color: Theme.outlineVariant

        Row {
            id: priceRow
            anchors.centerIn: parent

            ZLabel {
                objectName: "subModulePrice"
                text: "₹ " + (footer.module.discountprice === "" ? "0" : footer.module.discountprice) + "/- "
                font.bold: true
            }
            ZLabel {
                objectName: "subModuleListPrice"
                text: " " + (footer.module.price === "" ? "0" : footer.module.price) + "/-"
                font.strikeout: true
            }
        }
    }

    ZButton {
        objectName: "buyNowButton"
        anchors.right: parent.right
        anchors.rightMargin: footer.unit
        anchors.verticalCenter: parent.verticalCenter
        text: "Buy Now"
        // The label as written (the style would capitalise a button's label).
        font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize,
                        weight: Theme.labelLarge.weight, letterSpacing: Theme.labelLarge.letterSpacing,
                        capitalization: Font.MixedCase })
        color: "#0029FF"
        textColor: "#FFFFFF"
        enabled: !footer.busy
        busy: footer.busy
        onClicked: footer.buyNow()
    }
}
