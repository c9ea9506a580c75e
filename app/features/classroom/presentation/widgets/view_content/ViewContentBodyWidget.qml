// The topic's videos under the help band, one card each in the service's order, built as they
// scroll into view; the spinner covers them while a load is on its way.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Classroom

Item {
    id: body
    objectName: "viewContentBody"

    required property TopicsVidioBloc bloc
    required property string seriesId
    required property string groupId
    required property string unitId
    required property string topicId

    readonly property real unit: SizeConfig.unit

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === TopicsVidioBloc.TopicVidioError)
                SnackBarUtil.showError(fields.message)
            else if (kind === TopicsVidioBloc.TopicVidioVideoCached)
                SnackBarUtil.showSuccess("Video downloaded successfully!\nNow you can view video without internet.")
        }
    }

    Rectangle {
        id: band
        objectName: "viewContentHelpBand"
        width: parent.width
        height: bandColumn.implicitHeight + body.unit
        color: Theme.surface
        Column {
            id: bandColumn
            anchors.centerIn: parent
            ZLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "For any Help Call or Whatsapp- "
                font: Theme.bodyMedium
            }
            ZLabel {
                objectName: "viewContentHelpNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+91-5550104477(8am to 8pm)"
                color: Theme.primary
                font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize,
                                weight: Font.Bold, letterSpacing: Theme.bodyMedium.letterSpacing })
            }
        }
    }

    ListView {
        id: list
        objectName: "viewContentList"
        KeyScroll.enabled: true
        // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
        reuseItems: true
        anchors.top: band.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 0.5 * body.unit
        model: body.bloc.videos
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: ContentWidget {
            required property var modelData
            required property int index
            objectName: "videoCard" + index
            width: list.width
            bloc: body.bloc
            video: modelData
        }
    }

    LoadingWidget {
        objectName: "viewContentLoading"
        anchors.centerIn: parent
        visible: body.bloc.kind === TopicsVidioBloc.TopicVidioLoading
    }

    Component.onCompleted: body.bloc.loadVideos(body.seriesId, body.groupId, body.unitId, body.topicId)
}
