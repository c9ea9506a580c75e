pragma ComponentBehavior: Bound
// The coloured tags of a course card or row: [{text, color}] from HomeCardRules, in one wrapping
// row (a handful per course, so a Flow).
import QtQuick
import Zenvaro.Shared

Flow {
    id: flow
    property var tags: []
    spacing: SizeConfig.unit
    visible: tags.length > 0

    Repeater {
        model: flow.tags
        CourseColorLabelWidget {
            required property var modelData
            required property int index
            objectName: flow.objectName !== "" ? flow.objectName + index : ""
            text: modelData.text
            color: modelData.color
        }
    }
}
