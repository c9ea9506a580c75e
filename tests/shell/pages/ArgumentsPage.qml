import QtQuick

Rectangle {
    objectName: "argumentsPage"
    property string title
    property string idValue
    property string email
    property var bloc
    color: "#FFFFFF"
    Text { objectName: "argumentsText"; text: parent.title + "|" + parent.idValue }
}
