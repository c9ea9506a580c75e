pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Media

// The fallback player's controls over the video: speed (top), back 10 s / play-pause / forward
// 10 s (centre), time and full screen (bottom), and the seek bar with the buffered part along the
// bottom edge. They show on any interaction and fade out 3 s after the last one.
// The keyboard: each control is a Tab stop in that order, faded out or not; one that the keyboard
// reaches shows the controls and keeps them shown while it has the focus. Space, Enter and Return
// press the buttons, Left and Right on the seek bar go back and forward ten seconds.
Item {
    id: controls
    objectName: "fallbackControls"

    required property YoutubeFallbackBloc bloc
    readonly property MpvController player: bloc.player
    property bool shown: false
    // A control has the focus from the keyboard.
    readonly property bool keyboardFocus: speedButton.visualFocus || back.visualFocus || playPause.visualFocus
                                          || forward.visualFocus || fullScreenButton.visualFocus || seekBar.activeFocus
    onKeyboardFocusChanged: controls.poke()

    readonly property real barHeight: 56
    readonly property real barIconSize: 24

    // Any interaction shows the controls and restarts the hide delay.
    function poke() {
        shown = true
        hideTimer.restart()
    }

    Timer {
        id: hideTimer
        interval: 3000
        onTriggered: if (!speedMenu.opened && !seekBar.dragging && !controls.keyboardFocus) controls.shown = false
    }

    // Faded out, the controls stay in the Tab order and the surface lies over them: the pointer
    // meets the surface alone, as if they were gone.
    MouseArea {
        objectName: "fallbackControlsSurface"
        anchors.fill: parent
        z: layer.opacity > 0 ? 0 : 1
        hoverEnabled: true
        onPositionChanged: controls.poke()
        onClicked: {
            if (controls.shown) {
                hideTimer.stop()
                controls.shown = false
            } else {
                controls.poke()
            }
        }
    }

    Item {
        id: layer
        objectName: "fallbackControlLayer"
        anchors.fill: parent
        opacity: controls.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        Rectangle {
            anchors.fill: parent
            color: "#66000000"
        }

        Item {
            id: topBar
            anchors { top: parent.top; left: parent.left; right: parent.right }
            height: controls.barHeight

            ItemDelegate {
                id: speedButton
                objectName: "fallbackSpeedButton"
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
                    // A soft shadow under a small white box.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -2
                        anchors.topMargin: 0
                        radius: 6
                        color: "#14000000"
                    }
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
                    objectName: "fallbackSpeedMenu"
                    y: speedButton.height
                    onClosed: controls.poke()

                    Instantiator {
                        model: controls.bloc.speedLabels
                        delegate: MenuItem {
                            id: speedItem
                            required property int index
                            required property string modelData
                            objectName: "fallbackSpeedItem_" + modelData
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
                            onTriggered: controls.bloc.selectSpeed(speedItem.index)
                        }
                        onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => speedMenu.removeItem(object)
                    }
                }
            }
        }

        // Gaps of weight 2, 1, 1, 2 around the three buttons.
        Item {
            id: centreBar
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            height: playPause.height
            readonly property real freeWidth: Math.max(0, width - back.width - playPause.width - forward.width)

            ControlButton {
                id: back
                objectName: "fallbackSeekBack"
                Accessible.name: "Back 10 seconds"
                iconSource: "qrc:/assets/icons/replay_10.svg"
                iconSize: 32
                x: centreBar.freeWidth * 2 / 6
                anchors.verticalCenter: parent.verticalCenter
                onClicked: { controls.poke(); controls.bloc.skip(false) }
            }
            ControlButton {
                id: playPause
                objectName: "fallbackPlayPause"
                Accessible.name: playing ? "Pause" : "Play"
                readonly property bool playing: controls.player !== null && !controls.player.paused && !controls.player.eofReached
                iconSource: playing ? "qrc:/assets/icons/pause.svg" : "qrc:/assets/icons/play_arrow.svg"
                iconSize: 48
                x: back.x + back.width + centreBar.freeWidth / 6
                anchors.verticalCenter: parent.verticalCenter
                onClicked: {
                    controls.poke()
                    if (playing)
                        controls.player.pause()
                    else
                        controls.player.play()
                }
            }
            ControlButton {
                id: forward
                objectName: "fallbackSeekForward"
                Accessible.name: "Forward 10 seconds"
                iconSource: "qrc:/assets/icons/forward_10.svg"
                iconSize: 32
                x: playPause.x + playPause.width + centreBar.freeWidth / 6
                anchors.verticalCenter: parent.verticalCenter
                onClicked: { controls.poke(); controls.bloc.skip(true) }
            }
        }

        Item {
            id: bottomBar
            anchors { left: parent.left; right: parent.right; bottom: seekBar.top }
            height: controls.barHeight

            Text {
                objectName: "fallbackPosition"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                text: controls.player ? controls.bloc.timeText(controls.player.position, controls.player.duration) : ""
                color: "white"
                font.pixelSize: 14
            }
            ControlButton {
                id: fullScreenButton
                objectName: "fallbackFullScreen"
                Accessible.name: controls.player && controls.player.fullScreen ? "Exit full screen" : "Full screen"
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                iconSource: controls.player && controls.player.fullScreen ? "qrc:/assets/icons/fullscreen_exit.svg"
                                                                           : "qrc:/assets/icons/fullscreen.svg"
                iconSize: controls.barIconSize
                onClicked: {
                    controls.poke()
                    controls.player.fullScreen = !controls.player.fullScreen
                }
            }
        }

        SeekBar {
            id: seekBar
            objectName: "fallbackSeekBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            player: controls.player
            onInteracted: controls.poke()
            onStepped: (forward) => controls.bloc.skip(forward)
        }
    }

    component ControlButton: ToolButton {
        id: button
        property url iconSource
        property real iconSize: 24
        focusPolicy: Qt.TabFocus
        KeyPress.onActivated: clicked()
        VideoFocusRing { visible: button.visualFocus }
        display: AbstractButton.IconOnly
        padding: 8
        width: iconSize + 16
        height: iconSize + 16
        icon.source: iconSource
        icon.width: iconSize
        icon.height: iconSize
        icon.color: "white"
        // Qt 6.4 does not run a control's own press for the accessibility bus's "Press".
        Accessible.onPressAction: clicked()
    }
}
