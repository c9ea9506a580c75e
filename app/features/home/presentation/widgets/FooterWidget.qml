pragma ComponentBehavior: Bound
// The dashboard's last section: "Connect With Us" and five pictures that open the institute's
// outside pages (addresses from the settings). An address the launcher can't open does nothing.
import QtQuick
import QtQuick.Shapes
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: root
    objectName: "footerWidget"

    readonly property real unit: SizeConfig.unit
    readonly property var links: HomeSession.footerLinks()

    function open(address: string) {
        if (UrlLauncher.canLaunch(address))
            UrlLauncher.launch(address)
    }

    implicitWidth: parent ? parent.width : 0
    implicitHeight: column.implicitHeight

    // The gradient runs corner to corner, from the on-primary colour to the secondary container.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: Theme.onPrimary }
                GradientStop { position: 1; color: Theme.secondaryContainer }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        id: column
        width: root.width
        padding: root.unit

        ZLabel {
            objectName: "footerHeading"
            text: "Connect With Us"
            font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                            weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
        }
        Item { width: 1; height: root.unit }
        Item {
            width: column.width - column.leftPadding - column.rightPadding
            height: pictures.height
            Row {
                id: pictures
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2 * root.unit
                FooterLink { order: 0; name: "YouTube"; picture: "qrc:/assets/icons/youtube.png" }
                FooterLink { order: 1; name: "WhatsApp"; picture: "qrc:/assets/icons/whatsapp.svg" }
                FooterLink { order: 2; name: "Telegram"; picture: "qrc:/assets/icons/telegram.png" }
                FooterLink { order: 3; name: "Instagram"; picture: "qrc:/assets/icons/instagram.svg" }
                FooterLink { order: 4; name: "Location"; picture: "qrc:/assets/icons/map.png" }
            }
        }
        Item { width: 1; height: root.unit }
    }

    component FooterLink: Item {
        id: link
        required property int order
        required property string name
        required property url picture

        objectName: "footerLink" + order
        width: 5 * root.unit
        height: 5 * root.unit

        Accessible.role: Accessible.Button
        Accessible.name: link.name
        Accessible.onPressAction: root.open(root.links[link.order] ?? "")
        KeyPress.onActivated: root.open(root.links[link.order] ?? "")

        Image {
            anchors.fill: parent
            source: link.picture
            sourceSize.width: 100
            sourceSize.height: 100
            fillMode: Image.PreserveAspectFit
        }
        TapHandler {
            onTapped: root.open(root.links[link.order] ?? "")
        }
    }
}
