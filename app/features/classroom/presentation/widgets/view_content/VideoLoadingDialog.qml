// The download dialog of one video: "Please wait..." until its transfer reports, then its progress,
// and once the file is stored "Video has already been downloaded please play it directly." before it
// closes itself with true. A failed download closes it with false; a tap outside closes it with false
// and leaves the transfer running in the cache.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Classroom

Popup {
    id: dialog

    required property TopicsVidioBloc bloc
    // The video address whose download this dialog follows.
    required property string address

    // Once per closing: whether the file is stored.
    signal done(bool result)
    // The download failed (after done(false)).
    signal failed()

    property var download: ({ state: TopicsVidioBloc.None, fraction: 0, percent: 0 })
    property bool result: false
    property bool hasFailed: false

    readonly property real unit: SizeConfig.unit

    function refresh() {
        dialog.download = dialog.bloc.downloadOf(dialog.address)
        if (!dialog.opened && !dialog.visible)
            return
        if (dialog.download.state === TopicsVidioBloc.Done || dialog.download.state === TopicsVidioBloc.Failed)
            finishTimer.restart() // after the current frame
    }

    function finish() {
        if (!dialog.visible)
            return
        const stored = dialog.download.state === TopicsVidioBloc.Done
        dialog.result = stored
        dialog.hasFailed = !stored
        dialog.close()
    }

    Timer {
        id: finishTimer
        interval: 0
        onTriggered: dialog.finish()
    }

    Connections {
        target: dialog.bloc
        function onDownloadChanged(changed: string) {
            if (changed === dialog.address)
                dialog.refresh()
        }
    }

    onAboutToShow: {
        dialog.result = false
        dialog.hasFailed = false
        dialog.refresh()
    }
    onOpened: dialog.refresh()
    onClosed: {
        dialog.done(dialog.result)
        if (dialog.hasFailed)
            dialog.failed()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width - 2 * unit, 30 * unit) : 0
    padding: 1.5 * unit
    background: Rectangle {
        radius: 2 * dialog.unit
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: dialog.unit
        Accessible.role: Accessible.Dialog
        Accessible.name: "Downloading Video"

        ZLabel {
            objectName: "videoLoadingTitle"
            text: "Downloading Video"
            font: Theme.titleLarge
        }

        Row {
            visible: dialog.download.state === TopicsVidioBloc.Progress
            spacing: dialog.unit
            ProgressRing {
                anchors.verticalCenter: parent.verticalCenter
                size: 3 * dialog.unit
                fraction: dialog.download.fraction
            }
            ZLabel {
                objectName: "videoLoadingProgress"
                anchors.verticalCenter: parent.verticalCenter
                text: "Progress: " + dialog.download.percent + "%"
            }
        }

        ZLabel {
            objectName: "videoLoadingDone"
            width: parent.width
            wrapMode: Text.Wrap
            visible: dialog.download.state === TopicsVidioBloc.Done
            text: "Video has already been downloaded please play it directly."
        }

        ZLabel {
            objectName: "videoLoadingWait"
            visible: dialog.download.state !== TopicsVidioBloc.Progress && dialog.download.state !== TopicsVidioBloc.Done
            text: "Please wait..."
        }
    }
}
