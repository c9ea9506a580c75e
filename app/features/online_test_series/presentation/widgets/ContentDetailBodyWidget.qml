// The series detail's body, scrolling: the title card, the picture and title, the tests count with
// the first three durations, and "About the course" over the description (service HTML; a link that
// can't be opened shows "Unable to launch url."). A series not loaded yet shows empty texts and
// "0 Tests".
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.TestSeries

Flickable {
    id: body
    objectName: "detailBody"
    KeyScroll.enabled: true

    required property ContentDetailBloc bloc

    readonly property real unit: SizeConfig.unit
    readonly property var series: body.bloc.series
    readonly property string durationText: ListItemRules.durationLines(body.series.durations)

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
            width: parent.width
            height: titleText.implicitHeight + body.unit
            radius: 0.6 * body.unit
            color: "#F9F9F9"
            ZLabel {
                id: titleText
                objectName: "detailTitle"
                x: 0.5 * body.unit
                y: 0.5 * body.unit
                width: parent.width - body.unit
                text: body.series.title
                wrapMode: Text.Wrap
                font: Qt.font({ family: Theme.bodySmall.family, pixelSize: Theme.bodySmall.pixelSize,
                                weight: Font.Bold, letterSpacing: Theme.bodySmall.letterSpacing })
            }
        }

        ComonListItem {
            objectName: "detailPicture"
            width: parent.width
            title: body.series.title
            imageUrl: body.series.image
            // The picture is only shown; a tap does nothing.
        }

        Item {
            width: parent.width
            height: Math.max(testsCard.height, durationsCard.visible ? durationsCard.height : 0)

            Rectangle {
                id: testsCard
                width: testsRow.implicitWidth + body.unit
                height: testsRow.implicitHeight + body.unit
                radius: 0.6 * body.unit
                color: "#F9F9F9"
                Row {
                    id: testsRow
                    x: 0.5 * body.unit
                    y: 0.5 * body.unit
                    spacing: 0.5 * body.unit
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2.4 * body.unit
                        height: 2.4 * body.unit
                        source: "qrc:/assets/icons/video_library.svg"
                        sourceSize.width: 48
                        sourceSize.height: 48
                    }
                    ZLabel {
                        objectName: "detailTests"
                        anchors.verticalCenter: parent.verticalCenter
                        text: body.series.totaltest + " Tests"
                        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                        weight: Font.DemiBold, letterSpacing: Theme.bodyMedium.letterSpacing })
                    }
                }
            }

            Rectangle {
                id: durationsCard
                objectName: "detailDurationsCard"
                anchors.right: parent.right
                visible: body.durationText !== ""
                width: durationsText.implicitWidth + body.unit
                height: durationsText.implicitHeight + body.unit
                radius: 0.6 * body.unit
                color: "#F9F9F9"
                ZLabel {
                    id: durationsText
                    objectName: "detailDurations"
                    x: 0.5 * body.unit
                    y: 0.5 * body.unit
                    text: body.durationText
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
            objectName: "detailAboutHeading"
            text: "About the course"
            font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                            weight: Font.Bold, underline: true, letterSpacing: Theme.titleLarge.letterSpacing })
        }

        ServiceHtmlText {
            objectName: "detailDescription"
            width: parent.width
            html: body.series.description
            font: Theme.bodyMedium
            color: Theme.onSurface
            onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
        }
    }
}
