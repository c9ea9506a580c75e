// The topics of a unit; a topic opens its tests ("start-test").
import QtQuick

ContentLevelScreen {
    id: screen
    objectName: "contentTestScreen"

    required property string seriesId
    required property string groupId
    required property string unitId

    ids: ({ seriesId: screen.seriesId, groupId: screen.groupId, unitId: screen.unitId })
}
