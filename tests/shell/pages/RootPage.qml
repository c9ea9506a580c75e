import QtQuick
import ShellTest

Rectangle {
    objectName: "rootPage"
    required property TestBloc bloc
    property int counter: 0
    color: "#FFFFFF"
}
