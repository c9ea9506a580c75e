import QtQuick

Rectangle {
    objectName: "extraPage"
    property var extra
    color: "#FFFFFF"
}
