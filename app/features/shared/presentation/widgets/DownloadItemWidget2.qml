// A tile of the alerts start page: the given colour and image asset ("qrc:/assets/icons/...").
import QtQuick
import Zenvaro.Shared

DownloadTile {
    shadowBlur: 4
}
