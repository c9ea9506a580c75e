// The class series' body, scrolling: the language card, the picture and title, the videos count with
// the first three durations, and "About the course" over the description (service HTML; a link that
// can't be opened shows "Unable to launch url."). Nothing is shown until a series is loaded.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Classroom

Flickable {
    id: body
    objectName: "courseDetailBody"
    KeyScroll.enabled: true

    required property CourseDetailBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property var series: body.bloc.series

    visible: body.bloc.hasSeries
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * unit
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: body.unit
        y: body.unit
        width: body.width - 2 * body.unit
        spacing: body.unit

        Rectangle {
            width: languageText.implicitWidth + body.unit
            height: languageText.implicitHeight + body.unit
            radius: 0.6 * body.unit
            color: "#F9F9F9"
            ZLabel {
                id: languageText
                objectName: "courseDetailLanguage"
                x: 0.5 * body.unit
                y: 0.5 * body.unit
                text: body.series.language
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.Bold, letterSpacing: Theme.bodySmall.letterSpacing })
            }
        }

        ComonListItem {
            objectName: "courseDetailPicture"
            width: parent.width
            title: body.series.title
            imageUrl: body.series.image
            // The picture is only shown; a tap does nothing.
        }

        Item {
            width: parent.width
            height: Math.max(videosCard.height, durationsCard.visible ? durationsCard.height : 0)

            Rectangle {
                id: videosCard
                width: videosRow.implicitWidth + body.unit
                height: videosRow.implicitHeight + body.unit
                radius: 0.6 * body.unit
                color: "#F9F9F9"
                Row {
                    id: videosRow
                    x: 0.5 * body.unit
                    y: 0.5 * body.unit
                    spacing: 0.5 * body.unit
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2.4 * body.unit
                        height: 2.4 * body.unit
                        source: "qrc:/assets/icons/video.svg"
                        sourceSize.width: 48
                        sourceSize.height: 48
                    }
                    ZLabel {
                        objectName: "courseDetailVideos"
                        anchors.verticalCenter: parent.verticalCenter
                        text: body.series.totalVideos + " Learning Videos"
                        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                        weight: Font.DemiBold, letterSpacing: Theme.bodyMedium.letterSpacing })
                    }
                }
            }

            // With durations the two cards spread over the width; without, the videos card stays at
            // the start alone.
            Rectangle {
                id: durationsCard
                objectName: "courseDetailDurationsCard"
                anchors.right: parent.right
                visible: body.series.hasDurations
                width: durationsText.implicitWidth + body.unit
                height: durationsText.implicitHeight + body.unit
                radius: 0.6 * body.unit
                color: "#F9F9F9"
                ZLabel {
                    id: durationsText
                    objectName: "courseDetailDurations"
                    x: 0.5 * body.unit
                    y: 0.5 * body.unit
                    text: body.series.durationLines
                    font: Theme.labelSmall
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }

        ZLabel {
            objectName: "courseDetailAboutHeading"
            text: "About the course"
            font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                            weight: Font.Bold, underline: true, letterSpacing: Theme.titleLarge.letterSpacing })
        }

        ServiceHtmlText {
            objectName: "courseDetailDescription"
            width: parent.width
            html: body.series.description
            font: Theme.bodyMedium
            color: Theme.onSurface
            onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
        }
    }
}
