// The units (folders) of a group of a class series; a unit opens its topics.
import QtQuick
import Zenvaro.TestSeries

ContentLevelScreen {
    id: screen
    objectName: "topicsScreen"

    required property string seriesId
    required property string groupId

    ids: ({ seriesId: screen.seriesId, groupId: screen.groupId })
}
