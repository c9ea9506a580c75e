import QtQuick

Rectangle {
    objectName: "rootPage"
    property var bloc
    property int counter: 0
    color: "#FFFFFF"
}
