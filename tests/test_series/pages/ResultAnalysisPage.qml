// Stands in for the result analysis: shows what it was opened with.
import QtQuick

Rectangle {
    objectName: "resultAnalysisPage"
    required property string from
    required property var exam_id
    required property var result_id
    color: "#FFFFFF"
}
