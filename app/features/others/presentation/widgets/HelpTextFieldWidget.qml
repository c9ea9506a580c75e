// A field of the help and enquiry forms: the hint (no label), an optional leading icon, the keyboard
// kind, an optional character limit with its "n/max" counter, and an optional line limit: with one
// above 1 the field takes several lines and grows up to that many (it scrolls beyond), with the
// given inner padding. objectName "x" names the input "xInput".
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared

Item {
    id: root

    property string text: ""
    property string placeholderText: ""
    property string iconSource: ""
    property int inputMethodHints: Qt.ImhNone
    property int maximumLength: -1
    property int maximumLines: 1
    property real innerPadding: -1

    readonly property bool multiLine: maximumLines > 1
    readonly property Item input: multiLine ? area : line.input

    implicitWidth: 200
    implicitHeight: multiLine ? areaBox.height : line.implicitHeight

    OthersField {
        id: line
        objectName: root.multiLine ? "" : root.objectName
        visible: !root.multiLine
        enabled: !root.multiLine
        width: root.width
        placeholderText: root.placeholderText
        iconSource: root.iconSource
        inputMethodHints: root.inputMethodHints
        maximumLength: root.maximumLength >= 0 ? root.maximumLength : 32767
        showCounter: root.maximumLength >= 0
        onTextChanged: if (!root.multiLine) root.text = text
    }

    Rectangle {
        id: areaBox
        visible: root.multiLine
        width: root.width
        readonly property real padding: root.innerPadding >= 0 ? root.innerPadding : Theme.inputContentPaddingLeft
        readonly property real lineHeight: metrics.height
        height: Math.max(Theme.fieldMinimumHeight,
                         Math.min(area.contentHeight, root.maximumLines * lineHeight) + 2 * padding)
        color: Theme.inputFillColor
        radius: Theme.inputBorderRadius
        border.width: area.activeFocus ? 2 * Theme.inputBorderWidth : Theme.inputBorderWidth
        border.color: Theme.inputBorderColor

        FontMetrics {
            id: metrics
            font: Theme.bodyLarge
        }

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: areaBox.padding
            clip: true
            contentWidth: width
            contentHeight: area.contentHeight
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: area
                objectName: root.multiLine && root.objectName !== "" ? root.objectName + "Input" : ""
                width: flick.width
                enabled: root.multiLine
                wrapMode: TextEdit.Wrap
                font: Theme.bodyLarge
                color: Theme.onSurface
                selectByMouse: true
                // A Tab stop of the form like the one-line fields: Tab goes on to the next control
                // (the text takes no tab characters), Shift+Tab back.
                activeFocusOnTab: true
                Keys.onTabPressed: {
                    const next = area.nextItemInFocusChain(true)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                }
                textFormat: TextEdit.PlainText
                inputMethodHints: root.inputMethodHints
                Accessible.role: Accessible.EditableText
                Accessible.name: root.placeholderText
                onTextChanged: if (root.multiLine) root.text = text
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < flick.contentY)
                        flick.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                        flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                }
            }
        }

        ZLabel {
            anchors.left: flick.left
            anchors.top: flick.top
            visible: area.length === 0 && area.preeditText === ""
            text: root.placeholderText
            font: Theme.bodyLarge
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
    }
}
