// A circular progress indicator at a fraction (0..1): a faint full ring and the done part over it.
import QtQuick
import QtQuick.Shapes
import Zenvaro.Shared

Item {
    id: ring

    property real size: 3 * SizeConfig.unit
    property real fraction: 0
    readonly property real thickness: Math.max(2, ring.size / 10)

    width: ring.size
    height: ring.size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(ring.fraction * 100) + "%"

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: Theme.outlineVariant
            strokeWidth: ring.thickness
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.thickness) / 2
                radiusY: (ring.size - ring.thickness) / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: Theme.primary
            strokeWidth: ring.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.thickness) / 2
                radiusY: (ring.size - ring.thickness) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.fraction))
            }
        }
    }
}
