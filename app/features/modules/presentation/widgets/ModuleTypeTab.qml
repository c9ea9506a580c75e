// One grouping tab of the module list: filled in 0xFFEB984D with bold on-primary text when selected,
// a plain outline with bold text in the default colour otherwise.
import QtQuick
import Zenvaro.Shared

ZOutlinedButton {
    id: tab

    property bool selected: false

    color: tab.selected ? "#EB984D" : "transparent"
    textColor: tab.selected ? Theme.onPrimary : Theme.onSurface
    borderColor: tab.selected ? "#EB984D" : Theme.outline
    borderWidth: 1
    // Bold, and the label as written (the style would capitalise a button's label).
    font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize,
                    weight: Font.Bold, letterSpacing: Theme.labelLarge.letterSpacing,
                    capitalization: Font.MixedCase })
}
