pragma ComponentBehavior: Bound
// The frame the four dashboard sections under the top slider share: a rounded panel in the primary
// colour with the heading and "See all", then the carousel (one full-width page per view, no
// enlargement, wrapping, auto-play with 2 s moves on the fast-out-slow-in curve), then the page dots
// at the left edge. Every settled page is reported (pageChanged); the dots follow `currentIndex`,
// the holder's index, and a tap on another dot moves there the shorter way round.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: section

    property string heading
    property font headingFont: Theme.titleMedium
    // The items: a list model of the home holder (count, revision, get(row)).
    property var model: null
    property int count: 0
    property real carouselHeight: 60 * unit
    property int autoPlayInterval: 3000
    // The holder's index of this section (0 while it has none).
    property int currentIndex: 0
    // False while the page that holds the section is not the current one.
    property bool active: true
    property Component delegate
    property string accessibleNameRole: "title"
    // Names the parts for tests: "<prefix>Heading", "<prefix>SeeAll", "<prefix>Carousel",
    // "<prefix>Dots", "<prefix>Dot<n>".
    property string namePrefix: "section"
    readonly property real unit: SizeConfig.unit
    readonly property alias carousel: carousel

    signal seeAll()
    signal itemTapped(int index)
    signal pageChanged(int index)

    color: Theme.primary
    radius: 2 * unit
    implicitHeight: column.implicitHeight + 2 * unit

    Column {
        id: column
        x: section.unit
        y: section.unit
        width: section.width - 2 * section.unit
        spacing: section.unit

        Item {
            width: column.width
            height: Math.max(headingLabel.implicitHeight, seeAllButton.implicitHeight)
            ZLabel {
                id: headingLabel
                objectName: section.namePrefix + "Heading"
                anchors.left: parent.left
                anchors.right: seeAllButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: section.heading
                font.family: section.headingFont.family
                font.pixelSize: section.headingFont.pixelSize
                font.letterSpacing: section.headingFont.letterSpacing
                font.weight: Font.Bold
                color: Theme.onPrimary
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            ZTextButton {
                id: seeAllButton
                objectName: section.namePrefix + "SeeAll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "See all"
                color: Theme.onPrimary
                underline: true
                font.family: Theme.labelLarge.family
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: Font.DemiBold
                onClicked: section.seeAll()
            }
        }

        CarouselSlider {
            id: carousel
            objectName: section.namePrefix + "Carousel"
            width: column.width
            height: section.carouselHeight
            count: section.count
            viewportFraction: 1.0
            enlargeFactor: 0
            autoPlay: true
            autoPlayInterval: section.autoPlayInterval
            moveDuration: 2000
            initialIndex: section.currentIndex
            active: section.active
            model: section.model
            delegate: section.delegate
            accessibleNameRole: section.accessibleNameRole
            onPageChanged: (index) => section.pageChanged(index)
            onItemTapped: (index) => section.itemTapped(index)
        }

        GridView {
            id: dots
            objectName: section.namePrefix + "Dots"
            readonly property real spacingX: 0.3 * section.unit
            readonly property int columns: Math.max(1, Math.floor((column.width + spacingX) / cellWidth))
            width: column.width
            height: section.count > 0 ? Math.ceil(section.count / columns) * cellHeight : 0
            interactive: false
            cellWidth: 0.8 * section.unit + spacingX
            cellHeight: 0.8 * section.unit + spacingX
            model: section.count

            delegate: Item {
                id: cell
                required property int index
                readonly property bool current: index === section.currentIndex
                width: dots.cellWidth
                height: dots.cellHeight

                Rectangle {
                    objectName: section.namePrefix + "Dot" + cell.index
                    readonly property bool current: cell.current
                    width: (cell.current ? 0.8 : 0.7) * section.unit
                    height: width
                    radius: width / 2
                    x: (0.8 * section.unit - width) / 2
                    y: (0.8 * section.unit - height) / 2
                    color: cell.current ? Theme.tertiaryContainer : Theme.onPrimary

                    Accessible.role: cell.current ? Accessible.StaticText : Accessible.Button
                    Accessible.name: "Slide " + (cell.index + 1) + " of " + section.count
                    Accessible.onPressAction: if (!cell.current) carousel.animateToIndex(cell.index)
                    KeyPress.enabled: !cell.current
                    KeyPress.onActivated: carousel.animateToIndex(cell.index)

                    TapHandler {
                        enabled: !cell.current
                        onTapped: carousel.animateToIndex(cell.index)
                    }
                }
            }
        }
    }
}
