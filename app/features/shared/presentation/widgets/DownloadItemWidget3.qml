// An alert or a centre: the given colour and the picture at the address in `iconSource` (the logo
// when it is missing).
import QtQuick
import Zenvaro.Shared

DownloadTile {
    networkIcon: true
    shadowBlur: 2
}
