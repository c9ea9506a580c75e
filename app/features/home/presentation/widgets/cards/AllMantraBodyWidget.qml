// The list of the "Success Mantra" page.
import QtQuick
import Zenvaro.Home

SlideListBody {
    objectName: "allMantraList"
    detailRoute: "mantra-detail"
}
