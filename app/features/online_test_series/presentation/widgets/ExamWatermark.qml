// The exam's watermark: the small logo above the signed-in student's phone number, 30 times over a
// box of the screen's size, each mark turned by -36 degrees about its centre, in lines 1 unit apart
// with each line's marks spread evenly across it (equal space around every mark). It is the same on
// every page, so a screen draws it once beneath its pager instead of with each page.
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared

Item {
    id: watermark
    objectName: "examWatermark"

    // The signed-in student's phone number; "" when nobody is signed in.
    required property string phone

    readonly property real unit: SizeConfig.unit
    readonly property int marks: 30
    readonly property real markWidth: 10 * unit
    readonly property int perLine: Math.max(1, Math.floor((width + unit) / (markWidth + unit)))

    width: SizeConfig.screenWidth
    height: SizeConfig.screenHeight
    // Drawn over the pages, not read out 30 times.
    Accessible.ignored: true

    Repeater {
        model: watermark.marks
        delegate: Column {
            id: mark
            required property int index
            readonly property int line: Math.floor(index / watermark.perLine)
            readonly property int column: index % watermark.perLine
            readonly property int inLine: Math.min(watermark.perLine, watermark.marks - line * watermark.perLine)
            readonly property real space: Math.max(0, (watermark.width - inLine * watermark.markWidth) / (inLine + 1))
            objectName: "examWatermarkMark"
            x: space * (column + 1) + column * watermark.markWidth
            y: line * (height + watermark.unit)
            width: watermark.markWidth
            rotation: -0.6283185307179586 * 180 / Math.PI
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 10 * watermark.unit
                height: 5 * watermark.unit
                source: "qrc:/assets/logo/logo_small.png"
                fillMode: Image.PreserveAspectFit
                opacity: 0.5
                asynchronous: false
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: watermark.phone
                textFormat: Text.PlainText
                font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                weight: Font.Bold })
                color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5)
                Accessible.ignored: true
            }
        }
    }
}
