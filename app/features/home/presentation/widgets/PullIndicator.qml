// The pull-to-refresh mark: a circle with an arc that closes as the pull nears its threshold.
import QtQuick
import QtQuick.Shapes
import Zenvaro.Shared

Rectangle {
    id: root

    // 0 .. 1: how far the pull is towards its threshold.
    property real progress: 0

    width: 4 * SizeConfig.unit
    height: width
    radius: width / 2
    color: Theme.surface
    border.color: Theme.outlineVariant
    border.width: 1

    Shape {
        anchors.fill: parent
        anchors.margins: 0.8 * SizeConfig.unit
        ShapePath {
            strokeWidth: 2.5
            strokeColor: Theme.primary
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: (root.width - 1.6 * SizeConfig.unit) / 2
                centerY: centerX
                radiusX: centerX
                radiusY: centerX
                startAngle: -90
                sweepAngle: 300 * Math.min(1, Math.max(0, root.progress))
            }
        }
    }
}
