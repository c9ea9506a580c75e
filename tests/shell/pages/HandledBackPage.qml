// A page with a back action of its own: it counts instead of leaving.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Rectangle {
    id: screen
    objectName: "backPage"
    property int handled: 0
    color: "#FFFFFF"

    BackAction.onTriggered: screen.handled++

    ComonAppbarWidget {
        width: screen.width
        title: "Back test"
        onBack: Router.back()
    }
    TextField {
        objectName: "backPageField"
        anchors.centerIn: parent
        width: 200
        focus: true
    }
}
