import QtQuick

Rectangle {
    objectName: "resultPage"
    property string from
    property var exam_id
    property var result_id
    property var bloc
    color: "#FFFFFF"
}
