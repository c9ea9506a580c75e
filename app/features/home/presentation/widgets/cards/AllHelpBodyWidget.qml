// The list of the "Help Topics" page.
import QtQuick
import Zenvaro.Home

SlideListBody {
    objectName: "allHelpList"
    detailRoute: "help-detail"
}
