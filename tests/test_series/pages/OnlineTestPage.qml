// Stands in for the online test: shows what it was opened with.
import QtQuick

Rectangle {
    objectName: "onlineTestPage"
    required property string examId
    required property string duration
    color: "#FFFFFF"
}
