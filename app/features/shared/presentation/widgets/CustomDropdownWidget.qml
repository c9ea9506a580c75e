// The course picker of the account forms (and any list shown by its items' text forms): a dropdown
// button without underline, filled 0xFFF9F9F9 with a border in Theme.onSurface and corners of 10,
// showing the hint while nothing is chosen and the chosen item otherwise, and a menu of one 40 px
// entry per item. The caller keeps the items and the choice: `items` are the text forms in list
// order, `selectedIndex` the chosen item's position (-1: none, the hint shows), and `itemChosen`
// reports the position the user picked (the caller maps it back to its item and sets
// `selectedIndex` from its own state). Without items the dropdown shows the hint and does not open.
// Screen readers read it as a combo box named by `accessibleName` (default: the hint). With an
// objectName "x" the menu is "xPopup" and its entries "xItem0", "xItem1", ...
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material.impl
import QtQuick.Templates as T
import Zenvaro.Shared

T.ComboBox {
    id: control

    property list<string> items
    property int selectedIndex: -1
    property string hint: ""
    property string accessibleName: hint

    signal itemChosen(int position)

    readonly property bool hasSelection: selectedIndex >= 0 && selectedIndex < items.length

    model: items
    currentIndex: selectedIndex
    // An empty list can't be opened.
    enabled: items.length > 0
    displayText: hasSelection ? items[selectedIndex] : hint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    topPadding: 5
    bottomPadding: 5
    leftPadding: 10
    rightPadding: 10 + (indicator ? indicator.width : 0)
    font: Theme.bodyMedium
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.name: accessibleName
    Accessible.description: displayText
    // Qt 6.4 does not run a control's own press for the bus's "Press".
    Accessible.onPressAction: if (enabled) popup.open()

    onActivated: function(index) {
        // The choice is the caller's: report it and follow `selectedIndex` again.
        control.itemChosen(index)
        control.currentIndex = Qt.binding(function() { return control.selectedIndex })
    }

    indicator: IconImage {
        x: control.width - width - 10
        y: (control.height - height) / 2
        width: 30
        height: 30
        sourceSize.width: 30
        sourceSize.height: 30
        source: "qrc:/assets/icons/arrow_drop_down.svg"
        color: control.enabled ? Theme.onSurfaceVariant
                               : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
    }

    contentItem: Text {
        objectName: control.objectName !== "" ? control.objectName + "Text" : ""
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: control.hasSelection ? Theme.onSurface : Theme.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        // The combo box itself carries the text for screen readers.
        Accessible.ignored: true
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 30
        color: "#F9F9F9"
        radius: 10
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.primary : Theme.onSurface
    }

    delegate: T.ItemDelegate {
        id: entry
        required property int index
        required property string modelData

        objectName: control.objectName !== "" ? control.objectName + "Item" + index : ""
        width: ListView.view ? ListView.view.width : implicitWidth
        height: 40
        padding: 0
        text: modelData
        font: Theme.bodyMedium
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled

        Accessible.name: text
        Accessible.onPressAction: clicked()

        contentItem: Text {
            text: entry.text
            textFormat: Text.PlainText
            font: entry.font
            color: Theme.onSurface
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        background: Rectangle {
            color: entry.down ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
                 : entry.highlighted || entry.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
                 : "transparent"
        }
    }

    popup: T.Popup {
        objectName: control.objectName !== "" ? control.objectName + "Popup" : ""
        y: control.height
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, SizeConfig.screenHeight * 0.3)
        leftPadding: 20
        topPadding: 0
        bottomPadding: 0
        rightPadding: 0
        topMargin: 8
        bottomMargin: 8

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds

            // 5 px thick; while the list is longer than the menu its thumb stays in view.
            T.ScrollBar.vertical: T.ScrollBar {
                objectName: control.objectName !== "" ? control.objectName + "ScrollBar" : ""
                policy: size < 1.0 ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded
                implicitWidth: 5
                implicitHeight: 5
                padding: 0
                minimumSize: 0.1
                visible: policy === T.ScrollBar.AlwaysOn
                contentItem: Rectangle {
                    implicitWidth: 5
                    implicitHeight: 5
                    radius: 2.5
                    color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.45)
                }
            }
        }

        background: Rectangle {
            color: Theme.onPrimary
            radius: 5
            layer.enabled: true
            layer.effect: ElevationEffect {
                elevation: 8
            }
        }
    }
}
