// A page whose back action is the default pop, or refused ("refuse"). Its text field has the focus;
// with `claimEscape` the field keeps Esc for itself.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Rectangle {
    id: screen
    objectName: "backPage"
    required property string mode
    property bool claimEscape: false
    color: "#FFFFFF"

    BackAction.enabled: screen.mode !== "refuse"

    ComonAppbarWidget {
        id: bar
        width: screen.width
        title: "Back test"
        onBack: Router.back()
    }
    TextField {
        objectName: "backPageField"
        anchors.centerIn: parent
        width: 200
        focus: true
        Keys.onShortcutOverride: (event) => { event.accepted = screen.claimEscape && event.key === Qt.Key_Escape }
    }
    Popup {
        objectName: "backPagePopup"
        focus: true
        x: 10
        y: 100
        width: 100
        height: 60
    }
}
