// A rounded coloured label of the course items.
import QtQuick
import Zenvaro.Shared

Rectangle {
    id: root
    property string text

    radius: 0.8 * SizeConfig.unit
    implicitWidth: label.implicitWidth + 2 * SizeConfig.unit
    implicitHeight: label.implicitHeight

    Text {
        id: label
        textFormat: Text.PlainText
        x: SizeConfig.unit
        text: root.text
        font: Theme.labelSmall
        color: Theme.onSurface
    }
}
