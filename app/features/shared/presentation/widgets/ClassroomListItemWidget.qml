// A category of the classroom and study-module catalogues: a tile in the colour of its position
// (the position itself: 6 and above have the first colour), with "Courses: " and the count when a
// count is given.
import QtQuick
import Zenvaro.Shared

CategoryTile {
    id: tile

    property int position: 0
    // The course count; undefined or null for none.
    property var courseCount

    color: ListItemRules.categoryTileColor(tile.position)
    countWord: "Courses: "
    hasCount: tile.courseCount !== undefined && tile.courseCount !== null
    count: hasCount ? String(tile.courseCount) : ""
}
