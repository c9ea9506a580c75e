// The groups (subjects) of a test series; a group opens its units.
import QtQuick

ContentLevelScreen {
    id: screen
    objectName: "contentTopicScreen"

    required property string seriesId

    ids: ({ seriesId: screen.seriesId })
}
