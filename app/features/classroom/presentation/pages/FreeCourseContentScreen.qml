// The groups (fields) of a class series; a group opens its units.
import QtQuick
import Zenvaro.TestSeries

ContentLevelScreen {
    id: screen
    objectName: "freeCourseContentScreen"

    required property string seriesId

    ids: ({ seriesId: screen.seriesId })
}
