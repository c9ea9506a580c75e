// The body of an about page: asks its holder for the page once, when it is first shown, and shows
// the holder's state: a progress indicator, the failure text, or one card per section (the heading
// in bold, the section's HTML 1 unit below it).
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.Shared
import Zenvaro.About

Item {
    id: body
    objectName: "aboutPageBody"

    required property OurOrganizationBloc bloc
    required property string pageId

    readonly property real unit: SizeConfig.unit
    readonly property int kind: bloc.kind

    // Once per visit: never from a binding, which a resize or a new state could run again.
    Component.onCompleted: bloc.fetchOrganizationData(pageId)

    LoadingWidget {
        anchors.fill: parent
        visible: body.kind === OurOrganizationBloc.OurOrganizationLoading
    }

    ZLabel {
        objectName: "aboutPageMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 4 * body.unit)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: body.kind === OurOrganizationBloc.OurOrganizationError
                 || body.kind === OurOrganizationBloc.OurOrganizationInitial
        text: body.kind === OurOrganizationBloc.OurOrganizationError ? body.bloc.message
                                                                      : "No data available."
    }

    ListView {
        id: list
        objectName: "aboutSections"
        KeyScroll.enabled: true
        anchors.fill: parent
        visible: body.kind === OurOrganizationBloc.OurOrganizationLoaded
        model: body.bloc.sections
        clip: true
        topMargin: 1.5 * body.unit
        bottomMargin: 1.5 * body.unit
        spacing: body.unit

        delegate: Item {
            id: section
            required property var modelData
            width: list.width
            height: card.height

            Rectangle {
                id: card
                objectName: "aboutSection"
                x: 1.5 * body.unit
                width: parent.width - 3 * body.unit
                height: content.height + 3 * body.unit
                radius: 1.2 * body.unit
                color: Theme.surface
                border.color: Theme.outlineVariant

                Column {
                    id: content
                    x: 1.5 * body.unit
                    y: 1.5 * body.unit
                    width: card.width - 3 * body.unit
                    spacing: body.unit

                    ZLabel {
                        objectName: "aboutSectionTitle"
                        width: parent.width
                        text: section.modelData.title
                        font: Qt.font({ family: Theme.headlineLarge.family, pixelSize: Theme.headlineLarge.pixelSize,
                                        weight: Font.Bold, letterSpacing: Theme.headlineLarge.letterSpacing })
                        wrapMode: Text.Wrap
                    }
                    ServiceHtmlText {
                        objectName: "aboutSectionContent"
                        width: parent.width
                        html: section.modelData.pageContent
                        font: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                }
            }
        }
    }
}
