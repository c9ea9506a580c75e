import QtQuick
import Zenvaro.Shared
import Zenvaro.Media

// The content of a video dialog: the fallback player on a white box 0.8 of the window's height,
// with a close icon at the top-right corner. The icon asks the dialog to close (closeRequested);
// the opener closes its dialog, so the page under it stays. The icon has the keyboard when the
// dialog opens.
Item {
    id: root
    objectName: "windowsAnimatedVideoDialog"

    required property string videoId
    signal closeRequested()

    implicitWidth: SizeConfig.screenWidth
    implicitHeight: box.height

    Rectangle {
        id: box
        objectName: "videoDialogBox"
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: SizeConfig.screenHeight * 0.8
        color: Theme.onPrimary

        YoutubeEmbedBlockedFallback {
            anchors.fill: parent
            anchors.margins: 2 * SizeConfig.unit
            videoId: root.videoId
        }
    }

    ZIconButton {
        objectName: "videoDialogClose"
        focus: true
        anchors { top: parent.top; right: parent.right }
        width: 4 * SizeConfig.unit
        height: 4 * SizeConfig.unit
        padding: 0
        text: "Close"
        iconSource: "qrc:/assets/icons/cancel.svg"
        iconSize: 4 * SizeConfig.unit
        color: Theme.scrim
        onClicked: root.closeRequested()
    }
}
