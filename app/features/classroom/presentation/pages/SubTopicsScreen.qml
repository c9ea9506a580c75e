// The topics of a unit of a class series; a topic opens its videos.
import QtQuick
import Zenvaro.TestSeries

ContentLevelScreen {
    id: screen
    objectName: "subTopicsScreen"

    required property string seriesId
    required property string groupId
    required property string unitId

    ids: ({ seriesId: screen.seriesId, groupId: screen.groupId, unitId: screen.unitId })
}
