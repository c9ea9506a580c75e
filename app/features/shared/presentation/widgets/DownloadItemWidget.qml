// A free-download category: the tile in the colour of its position modulo 6 and the icon of the
// position itself (so every position from 6 on has "marks"). Its list hands the 1-based position.
import QtQuick
import Zenvaro.Shared

DownloadTile {
    id: tile

    property int position: 0

    tileColor: ListItemRules.downloadTileColor(tile.position)
    iconSource: ListItemRules._getIcons(tile.position)
    shadowBlur: 2
}
