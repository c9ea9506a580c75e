// The units of a group; a unit opens its topics.
import QtQuick

ContentLevelScreen {
    id: screen
    objectName: "contentSubTopicScreen"

    required property string seriesId
    required property string groupId

    ids: ({ seriesId: screen.seriesId, groupId: screen.groupId })
}
