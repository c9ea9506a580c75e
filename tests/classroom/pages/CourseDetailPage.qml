// Stands in for the course detail: it shows nothing; the test pops it with the result it needs.
import QtQuick

Rectangle {
    objectName: "courseDetailPage"
    required property string title
    required property string series_id
    required property string study_type
    color: "#FFFFFF"
}
