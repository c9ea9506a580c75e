// One notification as a card the width of the list: the heading in the error colour, the HTML body,
// a divider, the picture when there is one, and the time text.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared

RoundedBox {
    id: card
    objectName: "notificationItem"

    // {title, description, image, timestamp}, absent fields as "".
    required property var notification
    // A tapped link that could not be opened (refused or failed).
    signal linkFailed(string link)

    readonly property real unit: SizeConfig.unit
    readonly property bool hasImage: (notification.image ?? "") !== ""

    height: content.height + 3 * unit
    radius: 1.2 * unit
    // A Tab stop of its own, with nothing to press: the keyboard goes through the list card by card.
    KeyPress.enabled: true
    color: Theme.surface
    border.color: Theme.outlineVariant

    Column {
        id: content
        x: 1.5 * card.unit
        y: 1.5 * card.unit
        width: card.width - 3 * card.unit
        spacing: 0.5 * card.unit

        ZLabel {
            objectName: "notificationTitle"
            width: parent.width
            text: card.notification.title ?? ""
            color: Theme.error
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.bodyLarge.letterSpacing })
            wrapMode: Text.Wrap
        }

        ServiceHtmlText {
            objectName: "notificationDescription"
            width: parent.width
            html: card.notification.description ?? ""
            font: Theme.labelLarge
            color: Theme.onSurface
            onLinkFailed: (link) => card.linkFailed(link)
        }

        Rectangle {
            objectName: "notificationDivider"
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }

        // Only for a non-empty address; the column's spacing is the half unit below it.
        RoundedNetworkImage {
            objectName: "notificationImage"
            width: parent.width
            height: 15 * card.unit
            visible: card.hasImage
            imageUrl: card.notification.image ?? ""
            fillMode: Image.Stretch
            radius: card.unit
        }

        ZLabel {
            objectName: "notificationTimestamp"
            width: parent.width
            text: card.notification.timestamp ?? ""
            font: Theme.labelSmall
            wrapMode: Text.Wrap
        }
    }
}
