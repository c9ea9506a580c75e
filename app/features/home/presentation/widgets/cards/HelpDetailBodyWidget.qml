// The body of the help detail page.
import QtQuick
import Zenvaro.Home

SlideDetailBody {
    objectName: "helpDetailBody"
}
