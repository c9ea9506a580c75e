// The course card of the class-series and test-series lists: a card in the colour of its position
// (repeating every six), one unit of margin and four pixels of space inside. Above, taking the free
// height, the picture (one share, corners of two units, stretched) and a text column (two shares)
// with the title and either the expiry text or the first three purchasable durations; below, three
// tags: "Click for detail", the total count and the price tag.
import QtQuick
import QtQuick.Layouts
import Zenvaro.Shared

Item {
    id: card

    property string imageUrl
    property string title
    property real price: 0
    property string totalCount
    // Shown instead of the durations when not empty.
    property string expiryText
    // The purchasable durations as QML carries them (a list of maps under the JSON keys), or null.
    property var durations: null
    property int position: 0
    // "Video" on the class-series card, "Tests" on the test-series card.
    property string countWord
    // The class-series card clips its picture to the rounded corners; the test-series card does not.
    property bool clipsPicture: false

    signal tapped()

    readonly property real unit: SizeConfig.unit
    readonly property string durationText: ListItemRules.durationLines(card.durations)
    readonly property string priceTag: ListItemRules.priceTag(card.price)
    readonly property string countText: "Total " + card.countWord + ": " + card.totalCount

    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.description: card.countText + ", " + card.priceTag
    Accessible.onPressAction: card.tapped()
    KeyPress.onActivated: card.tapped()

    RoundedBox {
        id: background
        objectName: card.objectName !== "" ? card.objectName + "Card" : ""
        anchors.fill: parent
        anchors.margins: card.unit
        radius: 4
        color: ListItemRules.courseCardColor(card.position)

        TapHandler {
            onTapped: card.tapped()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 4
            spacing: card.unit

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: card.unit

                RoundedPicture {
                    objectName: card.objectName !== "" ? card.objectName + "Picture" : ""
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 2 * card.unit
                    clipped: card.clipsPicture
                    backdrop: background.color
                    NetworkImageWidget {
                        imageUrl: card.imageUrl
                        fillMode: Image.Stretch
                    }
                }

                ColumnLayout {
                    Layout.preferredWidth: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 0.5 * card.unit

                    ZLabel {
                        objectName: card.objectName !== "" ? card.objectName + "Title" : ""
                        Layout.fillWidth: true
                        text: card.title
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                        weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
                    }

                    Rectangle {
                        objectName: card.objectName !== "" ? card.objectName + "Details" : ""
                        readonly property bool showsExpiry: card.expiryText !== ""
                        visible: showsExpiry || card.durationText !== ""
                        Layout.preferredWidth: details.implicitWidth + card.unit
                        Layout.maximumWidth: parent.width
                        Layout.preferredHeight: details.implicitHeight + card.unit
                        radius: 0.6 * card.unit
                        color: "#F9F9F9"
                        clip: true

                        ZLabel {
                            id: details
                            objectName: card.objectName !== "" ? card.objectName + "DetailsText" : ""
                            x: 0.5 * card.unit
                            y: 0.5 * card.unit
                            width: Math.min(implicitWidth, parent.width - card.unit)
                            text: parent.showsExpiry ? card.expiryText : card.durationText
                            color: parent.showsExpiry ? Theme.error : Theme.onSurface
                            font: parent.showsExpiry
                                  ? Qt.font({ family: Theme.labelSmall.family, pixelSize: Theme.labelSmall.pixelSize,
                                              weight: Font.Bold, letterSpacing: Theme.labelSmall.letterSpacing })
                                  : Theme.labelSmall
                        }
                    }

                    Item {
                        Layout.fillHeight: true
                    }
                }
            }

            // The three tags spread evenly over the width, each as wide as its text and at most a
            // third of the row (then elided). Placed by hand: in a row layout the count and price
            // tags, whose texts arrive after the card is made, were left with no width.
            Item {
                id: tags
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(detailTagItem.implicitHeight, countTagItem.implicitHeight,
                                                 priceTagItem.implicitHeight)

                readonly property real widest: tags.width / 3
                readonly property real gap: Math.max(0, (tags.width - detailTagItem.width - countTagItem.width
                                                         - priceTagItem.width) / 4)

                CourseTag {
                    id: detailTagItem
                    objectName: card.objectName !== "" ? card.objectName + "DetailTag" : ""
                    x: tags.gap
                    width: Math.min(implicitWidth, tags.widest)
                    height: implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Click for detail"
                    tagColor: "#F2DAC2"
                }
                CourseTag {
                    id: countTagItem
                    objectName: card.objectName !== "" ? card.objectName + "CountTag" : ""
                    x: detailTagItem.x + detailTagItem.width + tags.gap
                    width: Math.min(implicitWidth, tags.widest)
                    height: implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.countText
                    tagColor: "#87CEEB"
                }
                CourseTag {
                    id: priceTagItem
                    objectName: card.objectName !== "" ? card.objectName + "PriceTag" : ""
                    x: countTagItem.x + countTagItem.width + tags.gap
                    width: Math.min(implicitWidth, tags.widest)
                    height: implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.priceTag
                    tagColor: "#FFA2E5"
                }
            }
        }
    }
}
