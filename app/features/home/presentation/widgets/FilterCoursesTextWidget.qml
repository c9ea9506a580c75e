// The heading over the course-kind tiles, painted with a gradient from the scheme's scrim colour to
// its primary container colour, top left to bottom right.
import QtQuick
import Zenvaro.Shared

Item {
    id: root
    objectName: "filterCoursesText"

    readonly property string text: "All Zenvaro Courses"

    implicitWidth: parent ? parent.width : heading.implicitWidth
    implicitHeight: heading.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    GradientText {
        id: heading
        width: implicitWidth
        height: implicitHeight
        text: root.text
        horizontalAlignment: Text.AlignLeft
        font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                        weight: Font.Bold, letterSpacing: Theme.titleLarge.letterSpacing })
        begin: Qt.point(0, 0)
        end: Qt.point(1, 1)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.scrim }
            GradientStop { position: 1; color: Theme.primaryContainer }
        }
    }
}
