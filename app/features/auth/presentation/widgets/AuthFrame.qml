// The frame of the account screens (login, registration, phone code and the three recovery steps):
// the upper half of the window is a vertical gradient from 0xFF62CFF4 to 0xFF2486D8 showing the
// screen's header picture; a card in Theme.onPrimary, `cardHeightRatio` of the window high, 2 units
// from the left and right edges and `cardBottomMargin` above the bottom one, lies over its lower part
// with a light shadow and scrolls its content: the logo, the bold `title` and the centred `heading`
// when given, then the screen's own items (the frame's children, laid out in a column a unit apart).
// Its scroll bar lies in the card's right margin; the window's FocusFollower scrolls the field or
// button that takes the keyboard into view.
// While `loading` the loading indicator lies over the whole screen; it does not block the form.
// `runLater(step)` runs a screen's next step 500 ms later, only while its page is still there (the
// page's `holder` is open): a page that is gone navigates nowhere.
// With `namePrefix` "x" the parts are "xHeader", "xCard", "xScroll", "xScrollBar", "xLogo", "xTitle",
// "xHeading", "xLoading" and "xStepTimer".
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zenvaro.Shared

Item {
    id: frame

    // The page's holder (the screen's `bloc`).
    required property BlocBase holder
    property string namePrefix: ""
    property url headerSource
    property real cardHeightRatio: 0.55
    property real cardBottomMargin: 0
    property real cardRadius: 2 * unit
    property string title: ""
    property string heading: ""
    property bool loading: false
    default property alias content: form.data

    readonly property real unit: SizeConfig.unit

    function partName(part: string): string {
        return namePrefix !== "" ? namePrefix + part : ""
    }

    // The step waiting for its 500 ms.
    property var pendingStep: null

    function runLater(step) {
        pendingStep = step
        stepTimer.restart()
    }

    ClockTimer {
        id: stepTimer
        objectName: frame.partName("StepTimer")
        interval: 500
        onTriggered: {
            const step = frame.pendingStep
            frame.pendingStep = null
            if (step && !frame.holder.closed)
                step()
        }
    }
    Connections {
        target: frame.holder
        function onClosedChanged() {
            if (frame.holder.closed) {
                stepTimer.stop()
                frame.pendingStep = null
            }
        }
    }

    // Header: the upper half, a vertical gradient with the picture.
    Rectangle {
        objectName: frame.partName("Header")
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: frame.height * 0.5
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#62CFF4" }
            GradientStop { position: 1.0; color: "#2486D8" }
        }
        Image {
            objectName: frame.partName("HeaderImage")
            anchors.fill: parent
            anchors.bottomMargin: frame.height * 0.05
            source: frame.headerSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: 1200
            sourceSize.height: 600
        }
    }

    // Card: overlaps the lower part of the header.
    Rectangle {
        id: card
        objectName: frame.partName("Card")
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: 2 * frame.unit
            rightMargin: 2 * frame.unit
            bottomMargin: frame.cardBottomMargin
        }
        height: frame.height * frame.cardHeightRatio
        color: Theme.onPrimary
        radius: frame.cardRadius
        // A card that runs into the bottom edge has square lower corners.
        Rectangle {
            visible: frame.cardBottomMargin === 0
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: card.radius
            color: card.color
        }

        Rectangle {
            // light shadow around the card
            z: -1
            anchors { fill: parent; topMargin: -2; leftMargin: -1; rightMargin: -1; bottomMargin: frame.cardBottomMargin === 0 ? 0 : -2 }
            radius: card.radius + 1
            color: "#1F000000"
        }

        Flickable {
            id: flick
            objectName: frame.partName("Scroll")
            anchors { fill: parent; margins: 2 * frame.unit }
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // In the card's right margin, beside the fields rather than over their edge; shown
            // whenever the content runs past the card, so that what lies below is seen to be there.
            ScrollBar.vertical: ScrollBar {
                objectName: frame.partName("ScrollBar")
                parent: card
                anchors { top: flick.top; bottom: flick.bottom; left: flick.right }
                anchors.leftMargin: Math.max(0, (2 * frame.unit - width) / 2)
                policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: form
                width: flick.width
                spacing: frame.unit

                Image {
                    objectName: frame.partName("Logo")
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 10 * frame.unit
                    Layout.preferredHeight: 10 * frame.unit
                    source: "qrc:/assets/logo/logo.webp"
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: 200
                    sourceSize.height: 200
                    asynchronous: true
                }
                ZLabel {
                    objectName: frame.partName("Title")
                    visible: frame.title !== ""
                    Layout.alignment: Qt.AlignHCenter
                    text: frame.title
                    font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                                    weight: Font.Bold, letterSpacing: Theme.titleLarge.letterSpacing })
                }
                ZLabel {
                    objectName: frame.partName("Heading")
                    visible: frame.heading !== ""
                    Layout.fillWidth: true
                    text: frame.heading
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Theme.bodyLarge
                }
            }
        }
    }

    // Loading layer: over everything while a request is pending; the form stays usable.
    LoadingWidget {
        objectName: frame.partName("Loading")
        anchors.fill: parent
        visible: frame.loading
    }
}
