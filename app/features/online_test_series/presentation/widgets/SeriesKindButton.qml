// A kind button of the series list ("Combo Packs", "Topic Wise"): bold body text, corners of one
// unit; the selected one filled 0xFFEB984D with its text in onPrimary, the other only outlined.
import QtQuick
import Zenvaro.Shared

ZButton {
    id: button

    property bool selected: false

    radius: SizeConfig.unit
    color: button.selected ? "#EB984D" : "transparent"
    textColor: button.selected ? Theme.onPrimary : Theme.onSurface
    borderColor: button.selected ? "transparent" : Theme.outline
    borderWidth: button.selected ? 0 : 1
    font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                    weight: Font.Bold, letterSpacing: Theme.bodyMedium.letterSpacing })
    Accessible.checkable: true
    Accessible.checked: button.selected
}
