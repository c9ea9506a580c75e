pragma ComponentBehavior: Bound
// The page dots of a carousel: one per item, centred, wrapping onto more rows when they don't fit.
// The current one is larger, in the primary colour, and ignores taps; a tap on another asks for its
// item (dotTapped).
import QtQuick
import Zenvaro.Shared

GridView {
    id: dots

    property int dotCount: 0
    property int currentIndex: 0
    // Names the dots for tests: "<prefix><index>".
    property string namePrefix: "carouselDot"
    readonly property real unit: SizeConfig.unit
    readonly property int columns: Math.max(1, Math.floor((parent ? parent.width : 0) / cellWidth))

    signal dotTapped(int index)

    interactive: false
    cellWidth: 0.8 * unit + 0.5 * unit
    cellHeight: 0.8 * unit
    width: Math.min(dotCount, columns) * cellWidth
    height: Math.ceil(dotCount / columns) * cellHeight
    x: parent ? (parent.width - width) / 2 : 0
    model: dotCount

    delegate: Item {
        id: cell
        required property int index
        readonly property bool current: index === dots.currentIndex
        width: dots.cellWidth
        height: dots.cellHeight

        Rectangle {
            objectName: dots.namePrefix + cell.index
            readonly property bool current: cell.current
            width: (cell.current ? 0.8 : 0.75) * dots.unit
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: cell.current ? Theme.primary : Theme.outline

            Accessible.role: cell.current ? Accessible.StaticText : Accessible.Button
            Accessible.name: "Slide " + (cell.index + 1) + " of " + dots.dotCount
            Accessible.onPressAction: if (!cell.current) dots.dotTapped(cell.index)
            KeyPress.enabled: !cell.current
            KeyPress.onActivated: dots.dotTapped(cell.index)

            TapHandler {
                enabled: !cell.current
                onTapped: dots.dotTapped(cell.index)
            }
        }
    }
}
