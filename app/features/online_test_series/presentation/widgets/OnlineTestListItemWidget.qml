// A main category in the test-series catalogue: the category tile in the colour of its row (the six
// colours repeating), "Series: " and the count when the category has one, and its title again in
// small print.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

CategoryTile {
    id: tile

    property int index: 0

    color: CatalogueRules.rowColor(tile.index)
    countWord: "Series: "
    description: tile.title
}
