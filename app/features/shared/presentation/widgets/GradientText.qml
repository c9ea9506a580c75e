// A text painted with a linear gradient: the gradient spans the text's own box and shows only where
// the text is drawn.
import QtQuick
import Qt5Compat.GraphicalEffects
import Zenvaro.Shared

Item {
    id: root

    property string text
    property font font: Theme.bodySmall
    property Gradient gradient
    // Where the gradient begins and ends, as fractions of the text's box.
    property point begin: Qt.point(0, 0.5)
    property point end: Qt.point(1, 0.5)
    property int horizontalAlignment: Text.AlignLeft

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        anchors.fill: parent
        text: root.text
        font: root.font
        color: Theme.onPrimary
        horizontalAlignment: root.horizontalAlignment
        visible: false
    }

    LinearGradient {
        objectName: "gradientTextPaint"
        anchors.fill: label
        source: label
        gradient: root.gradient
        start: Qt.point(root.begin.x * width, root.begin.y * height)
        end: Qt.point(root.end.x * width, root.end.y * height)
    }
}
