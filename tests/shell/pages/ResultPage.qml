import QtQuick
import ShellTest

Rectangle {
    objectName: "resultPage"
    required property string from
    required property var exam_id
    required property var result_id
    required property TestBloc bloc
    color: "#FFFFFF"
}
