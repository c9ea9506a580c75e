// A blue label that looks like a button and reacts to nothing; carousel items place it inside a
// tappable item.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: root
    property string text

    color: "#0029FF"
    radius: SizeConfig.unit
    implicitWidth: label.implicitWidth + 2 * SizeConfig.unit
    implicitHeight: label.implicitHeight + 1.2 * SizeConfig.unit

    ZLabel {
        id: label
        x: SizeConfig.unit
        y: 0.6 * SizeConfig.unit
        text: root.text
        font: Theme.bodyMedium
        color: Theme.onPrimary
    }
}
