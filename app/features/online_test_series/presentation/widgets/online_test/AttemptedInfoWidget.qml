// The question palette, sliding in from the right edge: the attempted count, every question's
// number in the colour of its progress (a tap jumps to a visited question, or to a not-visited one
// below the shown question) and the legend of the colours.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Shared
import Zenvaro.TestSeries

Drawer {
    id: drawer
    objectName: "questionPalette"

    required property OnlineTestBloc bloc

    // Asks the screen to turn the pager.
    signal jump(int index)

    readonly property real unit: SizeConfig.unit
    // Where the palette's content starts, below the top of the window.
    readonly property real paletteTop: 112
    readonly property color notVisitedColor: Theme.primaryContainer.a > 0 ? Theme.primaryContainer : Theme.primary

    edge: Qt.RightEdge
    width: Math.min(parent ? parent.width * 0.8 : 360, 420)
    height: parent ? parent.height : 0
    // Only the menu icon opens it.
    interactive: opened
    padding: 0
    background: Item {}
    // The style's scrim, laid only where the page shows: left of the palette and above its content.
    // Blended under the opaque palette as well, it would cost a third more to draw in every frame.
    Overlay.modal: Item {
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Rectangle {
            id: scrimLeft
            width: Math.max(0, parent.width - drawer.width * drawer.position)
            height: parent.height
            color: drawer.Material.backgroundDimColor
        }
        Rectangle {
            anchors { left: scrimLeft.right; right: parent.right }
            height: drawer.paletteTop
            color: drawer.Material.backgroundDimColor
        }
    }

    Rectangle {
        anchors { fill: parent; topMargin: drawer.paletteTop }
        color: Theme.onPrimary

        Column {
            id: paletteTop
            anchors { left: parent.left; right: parent.right; top: parent.top }
            topPadding: drawer.unit
            bottomPadding: drawer.unit
            spacing: drawer.unit / 2
            ZLabel {
                objectName: "attemptedQuestionText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: "#1BB75D"
                font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                                weight: Font.Bold })
                text: "Attempted Question: " + drawer.bloc.attemptedQuestions + "/"
                      + (drawer.bloc.examLoaded ? drawer.bloc.totalQuestions : 0)
            }
            ZLabel {
                objectName: "paletteHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.Bold })
                text: "(Click to go to questions directly)"
            }
        }

        // Lazy, so a test of any length draws only the numbers in view.
        GridView {
            id: grid
            objectName: "paletteGrid"
            KeyScroll.enabled: true
            anchors { left: parent.left; right: parent.right; top: paletteTop.bottom; bottom: paletteLegend.top }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: width / 4
            cellHeight: 4 * drawer.unit
            model: drawer.bloc.examLoaded ? drawer.bloc.questions : null

            delegate: Item {
                id: cell
                required property int index
                required property int progress
                required property int status
                width: grid.cellWidth
                height: grid.cellHeight

                QuestionStatusItemWidget {
                    objectName: "paletteItem:" + cell.index
                    anchors { fill: parent; margins: drawer.unit / 4 }
                    itemColor: OnlineTestRules.progressColor(cell.progress, drawer.notVisitedColor, Theme.error)
                    label: String(cell.index + 1)
                    onTapped: {
                        if (!OnlineTestRules.paletteJumps(cell.status, cell.index, drawer.bloc.currentIndex))
                            return
                        drawer.close()
                        drawer.jump(cell.index)
                    }
                }
            }
        }

        Column {
            id: paletteLegend
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            Rectangle { width: parent.width; height: 5; color: Theme.outlineVariant }
            Column {
                width: parent.width
                padding: drawer.unit
                spacing: drawer.unit / 2
                ZLabel {
                    text: "Instructions:"
                    font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                    weight: Font.Bold })
                }
                CustomListTile {
                    width: parent.width - 2 * drawer.unit
                    color: drawer.notVisitedColor
                    text: "You have not visited the question yet."
                }
                CustomListTile {
                    width: parent.width - 2 * drawer.unit
                    color: Theme.error
                    text: "You have not answered the question."
                }
                CustomListTile {
                    width: parent.width - 2 * drawer.unit
                    color: "#1BB75D"
                    text: "You have answered the question."
                }
                CustomListTile {
                    width: parent.width - 2 * drawer.unit
                    color: "#FFA2E5"
                    text: "You have not answered the question but have marked the question for review."
                }
                CustomListTile {
                    width: parent.width - 2 * drawer.unit
                    color: "#FFFF00"
                    text: "You have answered the question but have marked the question for review."
                }
            }
        }
    }

    // A palette number: a rounded box in its colour with the number.
    component QuestionStatusItemWidget: RoundedBox {
        id: item
        property color itemColor: drawer.notVisitedColor
        property string label
        signal tapped()

        color: item.itemColor
        radius: drawer.unit / 2
        border.width: 1
        border.color: Theme.outline
        Accessible.role: Accessible.Button
        Accessible.name: item.label
        Accessible.onPressAction: item.tapped()
        KeyPress.onActivated: item.tapped()

        ZLabel {
            anchors.centerIn: parent
            text: item.label
            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                            weight: Font.DemiBold })
        }
        MouseArea { anchors.fill: parent; onClicked: item.tapped() }
    }

    // A legend row: a filled circle in its colour before the text, aligned to the row's top.
    component CustomListTile: Item {
        id: tile
        property string text
        property color color
        implicitHeight: Math.max(dot.height, legend.implicitHeight)
        Rectangle {
            id: dot
            width: 3 * drawer.unit
            height: width
            radius: width / 2
            color: tile.color
        }
        ZLabel {
            id: legend
            anchors { left: dot.right; leftMargin: drawer.unit; right: parent.right; top: parent.top }
            wrapMode: Text.Wrap
            text: tile.text
        }
    }
}
