pragma ComponentBehavior: Bound
// The list of the success-mantra and help-topic pages: one HelpItem per item, a margin of 1 around
// the list and a gap of 1 between rows; a tap opens the item's detail route with the item.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Home

ListView {
    id: list
    KeyScroll.enabled: true

    // A QList<Slider> (the route's extra).
    required property var slides
    required property string detailRoute

    clip: true
    topMargin: SizeConfig.unit
    bottomMargin: SizeConfig.unit
    spacing: SizeConfig.unit
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: source.model

    SliderListSource {
        id: source
        items: list.slides
    }

    delegate: Item {
        id: rowItem
        required property int index
        required property var model
        objectName: "helpItem" + index
        width: list.width
        height: item.implicitHeight

        HelpItem {
            id: item
            x: SizeConfig.unit
            width: rowItem.width - 2 * SizeConfig.unit
            height: implicitHeight
            itemData: ({ url: rowItem.model.url, title: rowItem.model.title, description: rowItem.model.description,
                         showsPlay: rowItem.model.showsPlay })
        }

        Accessible.role: Accessible.Button
        Accessible.name: rowItem.model.title
        Accessible.onPressAction: HomeCardRules.openSlide(list.detailRoute, list.slides, rowItem.index)
        KeyPress.onActivated: HomeCardRules.openSlide(list.detailRoute, list.slides, rowItem.index)
        TapHandler {
            onTapped: HomeCardRules.openSlide(list.detailRoute, list.slides, rowItem.index)
        }
    }
}
