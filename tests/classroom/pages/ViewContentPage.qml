// Stands in for a topic's videos.
import QtQuick

Rectangle {
    objectName: "viewContentPage"
    required property string title
    required property string seriesId
    required property string groupId
    required property string unitId
    required property string topicId
    color: "#FFFFFF"
}
