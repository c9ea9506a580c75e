import QtQuick

Rectangle {
    objectName: "signedOutPage"
    property var bloc
    color: "#FFFFFF"
}
