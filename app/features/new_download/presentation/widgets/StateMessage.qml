// A text centred in its space: the error or the "Unexpected State" of the alert screens.
import QtQuick
import Zenvaro.Shared

Item {
    id: message

    property string text

    implicitHeight: label.implicitHeight + 4 * SizeConfig.unit

    ZLabel {
        id: label
        objectName: message.objectName !== "" ? message.objectName + "Text" : ""
        anchors.centerIn: parent
        width: Math.min(implicitWidth, message.width - 4 * SizeConfig.unit)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: message.text
    }
}
