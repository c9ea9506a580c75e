pragma ComponentBehavior: Bound
// The course picker of the registration and profile forms: a dropdown without underline, filled
// 0xFFF9F9F9 with an onSurface border, showing the hint until its caller selects an item. The caller
// owns the choice: it passes the selected position in `items` (-1 for none) and gets every choice in
// `chosen`; the button follows `selectedIndex` again after each choice. With no items it cannot be
// opened.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Shared

ComboBox {
    id: dropdown

    // The items, in menu order; an item's label is its `textRole` field, or its text form when the
    // role is empty.
    property var items: []
    property int selectedIndex: -1
    property string hint

    signal chosen(var item, int index)

    function labelOf(index: int): string {
        if (index < 0 || index >= dropdown.count)
            return ""
        const item = dropdown.items[index]
        if (item === undefined || item === null)
            return ""
        if (dropdown.textRole === "")
            return String(item)
        const value = item[dropdown.textRole]
        return value === undefined || value === null ? "" : String(value)
    }

    model: dropdown.items
    currentIndex: dropdown.selectedIndex
    displayText: dropdown.currentIndex < 0 ? dropdown.hint : dropdown.labelOf(dropdown.currentIndex)
    // Nothing to choose: the menu stays shut.
    enabled: dropdown.count > 0
    flat: true
    topPadding: 5
    bottomPadding: 5
    leftPadding: 10
    rightPadding: 10 + indicator.width
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, indicator.height + 10)

    onActivated: index => {
        dropdown.chosen(dropdown.items[index], index)
        // The caller decides what stays selected.
        dropdown.currentIndex = Qt.binding(() => dropdown.selectedIndex)
    }

    Accessible.role: Accessible.ComboBox
    Accessible.name: dropdown.displayText

    contentItem: Text {
        objectName: "dropdownText"
        text: dropdown.displayText
        font: Theme.bodyMedium
        color: Theme.onSurface
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }

    indicator: Canvas {
        objectName: "dropdownArrow"
        x: dropdown.width - width - 4
        y: (dropdown.height - height) / 2
        width: 30
        height: 30
        // Painted again when the theme changes the ink.
        property color ink: Theme.onSurface
        onInkChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = ink
            // The downward triangle of a dropdown arrow, in the middle third of its square.
            ctx.beginPath()
            ctx.moveTo(width * 0.29, height * 0.42)
            ctx.lineTo(width * 0.71, height * 0.42)
            ctx.lineTo(width * 0.5, height * 0.63)
            ctx.closePath()
            ctx.fill()
        }
    }

    background: Rectangle {
        color: "#F9F9F9"
        border.color: Theme.onSurface
        border.width: 1
        radius: 10
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        objectName: "dropdownItem" + entry.index
        width: ListView.view ? ListView.view.width : dropdown.width
        height: 40
        padding: 0
        highlighted: dropdown.highlightedIndex === entry.index
        contentItem: Text {
            text: dropdown.labelOf(entry.index)
            font: Theme.bodyMedium
            color: Theme.onSurface
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
        }
        Accessible.name: dropdown.labelOf(entry.index)
    }

    popup: Popup {
        objectName: "dropdownMenu"
        y: dropdown.height
        x: 20
        width: dropdown.width - 20
        height: Math.min(contentItem.implicitHeight, 0.3 * (dropdown.Window.height > 0 ? dropdown.Window.height : 800))
        padding: 0
        Material.elevation: 8

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: dropdown.popup.visible ? dropdown.delegateModel : null
            currentIndex: dropdown.highlightedIndex
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
                width: 5
            }
        }

        background: Rectangle {
            color: Theme.onPrimary
            radius: 5
        }
    }
}
