// The centre's page body, padded by one unit: the picture (10 units high), the description as service
// HTML in a card, and a row with "Enquiry" and two pictures (share, location) that do nothing.
import QtQuick
import Zenvaro.Shared

Item {
    id: body

    property string centerId: ""
    property string centerName: ""
    property string image: ""
    property string description: ""
    readonly property real unit: SizeConfig.unit

    Flickable {
        id: flick
        KeyScroll.enabled: true
        anchors.fill: parent
        anchors.margins: body.unit
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: body.unit

            NetworkImageWidget {
                objectName: "branchPicture"
                width: parent.width
                height: 10 * body.unit
                imageUrl: body.image
            }

            Rectangle {
                objectName: "branchCard"
                width: parent.width
                height: html.height + 2 * body.unit
                radius: body.unit
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant

                ServiceHtmlText {
                    id: html
                    objectName: "branchDescription"
                    x: body.unit
                    y: body.unit
                    width: parent.width - 2 * body.unit
                    html: body.description
                }
            }

            Row {
                id: actions
                width: parent.width
                readonly property real free: Math.max(0, width - enquiry.width - 2 * 3 * body.unit - body.unit)

                Item { width: actions.free * 2 / 3; height: 1 }
                ZButton {
                    id: enquiry
                    objectName: "branchEnquiry"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Enquiry"
                    color: "#0029FF"
                    textColor: Theme.onPrimary
                    radius: body.unit
                    padding: body.unit
                    font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: Theme.bodyLarge.pixelSize,
                                    capitalization: Font.MixedCase })
                    onClicked: Router.push("enquiry", { city: body.centerName, centerId: body.centerId }, null)
                }
                Item { width: actions.free / 3; height: 1 }
                Image {
                    objectName: "branchShare"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3 * body.unit
                    height: 3 * body.unit
                    source: "qrc:/assets/icons/share.png"
                    sourceSize.width: 96
                    sourceSize.height: 96
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Share"
                }
                Item { width: body.unit; height: 1 }
                Image {
                    objectName: "branchLocation"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3 * body.unit
                    height: 3 * body.unit
                    source: "qrc:/assets/icons/location.png"
                    sourceSize.width: 96
                    sourceSize.height: 96
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Location"
                }
            }
        }
    }
}
