// The loading indicator of the screens: a circular progress indicator centred in its space.
import QtQuick
import QtQuick.Controls

Item {
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    BusyIndicator {
        id: indicator
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        running: true
        Accessible.name: "Loading"
    }
}
