import QtQuick
import ShellTest

Rectangle {
    id: page
    objectName: "argumentsPage"
    required property string title
    required property string idValue
    required property TestBloc bloc
    color: "#FFFFFF"
    Text { objectName: "argumentsText"; text: page.title + "|" + page.idValue }
}
