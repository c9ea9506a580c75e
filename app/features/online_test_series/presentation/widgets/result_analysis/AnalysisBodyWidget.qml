// The section table: a card with "Section wise performance", a header band ("Section", "Total",
// "Attempt", "Correct") and one band per section. The cells' side lines form the column rules.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared

Column {
    id: table
    objectName: "analysisBody"

    // [{subject, total, attempt, correct}]
    required property var rows

    readonly property real unit: SizeConfig.unit
    readonly property real cellWidth: width / 4

    spacing: unit

    Rectangle {
        width: table.width
        height: title.implicitHeight + 2 * table.unit
        color: Theme.surface
        radius: table.unit / 2
        ZLabel {
            id: title
            anchors.centerIn: parent
            text: "Section wise performance"
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize, weight: Font.Bold })
        }
    }

    // The header band and the rows touch, so that the cells' side lines run through.
    Column {
        Row {
            objectName: "analysisHeader"
            TableHeaderItemWidget { text: "Section" }
            TableHeaderItemWidget { text: "Total" }
            TableHeaderItemWidget { text: "Attempt" }
            TableHeaderItemWidget { text: "Correct" }
        }

        ListView {
            objectName: "analysisRows"
            width: table.width
            height: contentHeight
            interactive: false
            model: table.rows
            delegate: Row {
                id: band
                required property var modelData
                required property int index
                objectName: "analysisRow:" + index
                TableRowItemWidget { text: band.modelData.subject }
                TableRowItemWidget { text: band.modelData.total }
                TableRowItemWidget { text: band.modelData.attempt }
                TableRowItemWidget { text: band.modelData.correct }
            }
        }
    }

    // A header cell: lightly filled, black side lines of one pixel inside the cell, bold text.
    component TableHeaderItemWidget: Rectangle {
        id: header
        property string text
        width: table.cellWidth
        height: headerText.implicitHeight + 2 * table.unit
        color: Theme.surfaceVariant
        Rectangle { width: 1; height: parent.height; color: "#000000" }
        Rectangle { x: parent.width - 1; width: 1; height: parent.height; color: "#000000" }
        ZLabel {
            id: headerText
            anchors.centerIn: parent
            width: parent.width - 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: header.text
            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize, weight: Font.Bold })
        }
    }

    // A row cell: the same side lines, no fill, regular text.
    component TableRowItemWidget: Item {
        id: cell
        property string text
        width: table.cellWidth
        height: cellText.implicitHeight + 2 * table.unit
        Rectangle { width: 1; height: parent.height; color: "#000000" }
        Rectangle { x: parent.width - 1; width: 1; height: parent.height; color: "#000000" }
        ZLabel {
            id: cellText
            anchors.centerIn: parent
            width: parent.width - 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: cell.text
        }
    }
}
