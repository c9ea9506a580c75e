// A text painted with a linear gradient: the gradient spans the text's own box and shows only where
// the text is drawn (GradientTextPainter fills the glyphs with it).
import QtQuick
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

    implicitWidth: paint.implicitWidth
    implicitHeight: paint.implicitHeight

    GradientTextPainter {
        id: paint
        objectName: "gradientTextPaint"
        anchors.fill: parent
        text: root.text
        font: root.font
        gradient: root.gradient
        begin: root.begin
        end: root.end
        horizontalAlignment: root.horizontalAlignment
    }
}
