pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media
import Zenvaro.Classroom.Players

// The recorded-class player's controls over the video: the speed menu (top), back and forward ten
// seconds (centre), the position and full screen (bottom) and the red seek bar. They fade out 3 s
// after the last pointer movement and come back on hover. The wheel sets the volume in steps of 5;
// two clicks within 400 ms toggle full screen.
// The keyboard: each control is a Tab stop in that order, faded out or not; one that the keyboard
// reaches shows the controls and keeps them shown while it has the focus. Enter and Return press
// the buttons (Space stays the player's play and pause), Left and Right on the seek bar go back and
// forward ten seconds.
Item {
    id: controls
    objectName: "classVideoControls"

    required property MpvController player
    property bool shown: true
    // A control has the focus from the keyboard.
    readonly property bool keyboardFocus: speedButton.visualFocus || seekBack.visualFocus || seekForward.visualFocus
                                          || fullScreenButton.visualFocus || seekBar.activeFocus
    onKeyboardFocusChanged: controls.poke()

    readonly property real barHeight: 56
    readonly property real barIconSize: 24

    function poke() {
        shown = true
        hideTimer.restart()
    }
    function togglePlay() {
        if (player.paused || player.eofReached)
            player.play()
        else
            player.pause()
    }
    function skip(forward) {
        player.seek(ClassPlayers.seekTarget(player.duration, forward, player.position))
    }

    Component.onCompleted: hideTimer.start()

    Timer {
        id: hideTimer
        objectName: "classVideoHideTimer"
        interval: 3000
        onTriggered: if (!speedMenu.opened && !seekBar.dragging && !controls.keyboardFocus) controls.shown = false
    }

    // Faded out, the controls stay in the Tab order and the surface lies over them: the pointer
    // meets the surface alone, as if they were gone.
    MouseArea {
        id: surface
        objectName: "classVideoSurface"
        anchors.fill: parent
        z: layer.opacity > 0 ? 0 : 1
        hoverEnabled: true
        property double lastClick: 0
        onPositionChanged: controls.poke()
        onEntered: controls.poke()
        onClicked: {
            const now = Date.now()
            if (now - lastClick <= 400) {
                lastClick = 0
                controls.player.fullScreen = !controls.player.fullScreen
            } else {
                lastClick = now
            }
        }
        onWheel: (wheel) => {
            const steps = wheel.angleDelta.y / 120
            if (steps !== 0)
                controls.player.volume = Math.max(0, Math.min(100, controls.player.volume + 5 * (steps > 0 ? 1 : -1)))
        }
    }

    Item {
        id: layer
        objectName: "classVideoControlLayer"
        anchors.fill: parent
        opacity: controls.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        Item {
            id: topBar
            anchors { top: parent.top; left: parent.left; right: parent.right }
            height: controls.barHeight

            ItemDelegate {
                id: speedButton
                objectName: "classVideoSpeedButton"
                Accessible.name: "Speed"
                Accessible.onPressAction: clicked()
                focusPolicy: Qt.TabFocus
                KeyPress.onActivated: clicked()
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                width: 36
                height: 36
                padding: 0
                ToolTip.visible: hovered
                ToolTip.text: "Speed"
                onClicked: {
                    controls.poke()
                    speedMenu.open()
                }
                background: Item {
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -1
                        anchors.topMargin: 0
                        anchors.bottomMargin: -2
                        radius: 5
                        color: "#22000000"
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: speedButton.down ? "#e0e0e0" : "white"
                    }
                }
                contentItem: Item {
                    Image {
                        anchors.centerIn: parent
                        source: "qrc:/assets/icons/speed.svg"
                        sourceSize.width: controls.barIconSize
                        sourceSize.height: controls.barIconSize
                    }
                }
                VideoFocusRing { visible: speedButton.visualFocus }

                Menu {
                    id: speedMenu
                    objectName: "classVideoSpeedMenu"
                    y: speedButton.height
                    onClosed: controls.poke()

                    Instantiator {
                        model: ClassPlayers.speedLabels()
                        delegate: MenuItem {
                            id: speedItem
                            required property int index
                            required property string modelData
                            objectName: "classVideoSpeed_" + modelData
                            text: modelData
                            height: 30
                            font.pixelSize: 12
                            contentItem: Text {
                                textFormat: Text.PlainText
                                text: speedItem.text
                                font: speedItem.font
                                color: "black"
                                verticalAlignment: Text.AlignVCenter
                            }
                            onTriggered: controls.player.speed = ClassPlayers.speedAt(speedItem.index)
                        }
                        onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => speedMenu.removeItem(object)
                    }
                }
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: 24

            SeekTenButton {
                id: seekBack
                objectName: "classVideoSeekBack"
                Accessible.name: "Back 10 seconds"
                forward: false
                onClicked: {
                    controls.poke()
                    controls.skip(false)
                }
            }
            SeekTenButton {
                id: seekForward
                objectName: "classVideoSeekForward"
                Accessible.name: "Forward 10 seconds"
                forward: true
                onClicked: {
                    controls.poke()
                    controls.skip(true)
                }
            }
        }

        Item {
            id: bottomBar
            anchors { left: parent.left; right: parent.right; bottom: seekBar.top }
            height: controls.barHeight

            Text {
                objectName: "classVideoPosition"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                text: ClassPlayers.timeText(controls.player.position, controls.player.duration)
                color: "white"
                font.pixelSize: 14
            }
            ToolButton {
                id: fullScreenButton
                objectName: "classVideoFullScreen"
                Accessible.name: controls.player.fullScreen ? "Exit full screen" : "Full screen"
                Accessible.onPressAction: clicked()
                focusPolicy: Qt.TabFocus
                KeyPress.onActivated: clicked()
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                display: AbstractButton.IconOnly
                icon.source: controls.player.fullScreen ? "qrc:/assets/icons/fullscreen_exit.svg"
                                                        : "qrc:/assets/icons/fullscreen.svg"
                icon.width: controls.barIconSize
                icon.height: controls.barIconSize
                icon.color: "white"
                onClicked: {
                    controls.poke()
                    controls.player.fullScreen = !controls.player.fullScreen
                }
                VideoFocusRing { visible: fullScreenButton.visualFocus }
            }
        }

        SeekBar {
            id: seekBar
            objectName: "classVideoSeekBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            player: controls.player
            onInteracted: controls.poke()
            onStepped: (forward) => controls.skip(forward)
        }
    }

    // A seek of ten seconds, back or forward.
    component SeekTenButton: ToolButton {
        id: seekTen
        required property bool forward
        focusPolicy: Qt.TabFocus
        KeyPress.onActivated: clicked()
        VideoFocusRing { visible: seekTen.visualFocus }
        display: AbstractButton.IconOnly
        padding: 4
        width: 40
        height: 40
        icon.source: forward ? "qrc:/assets/icons/forward_10.svg" : "qrc:/assets/icons/replay_10.svg"
        icon.width: 32
        icon.height: 32
        icon.color: "white"
        Accessible.onPressAction: clicked()
    }
}
