// Stands in for a content-tree screen above the start-test list.
import QtQuick

Rectangle {
    objectName: "treePage"
    color: "#FFFFFF"
}
