// The body of the mantra detail page.
import QtQuick
import Zenvaro.Home

SlideDetailBody {
    objectName: "mantraDetailBody"
}
