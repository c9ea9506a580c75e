import QtQuick

Rectangle {
    objectName: "formPage"
    required property string email
    color: "#FFFFFF"
}
