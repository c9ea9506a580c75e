// Stands in for the purchase of a course.
import QtQuick

Rectangle {
    objectName: "buyCoursePage"
    required property string title
    required property string order_id
    required property var extra
    color: "#FFFFFF"
}
