// A class series in the class-series list: the course card with "Total Video: " and the picture
// clipped to its rounded corners.
import QtQuick
import Zenvaro.Shared

CourseCardItem {
    countWord: "Video"
    clipsPicture: true
}
