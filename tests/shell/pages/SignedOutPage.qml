import QtQuick
import ShellTest

Rectangle {
    objectName: "signedOutPage"
    required property TestBloc bloc
    color: "#FFFFFF"
}
