// A test series in the series list: the course card with "Total Tests: " and the picture unclipped.
import QtQuick
import Zenvaro.Shared

CourseCardItem {
    countWord: "Tests"
    clipsPicture: false
}
