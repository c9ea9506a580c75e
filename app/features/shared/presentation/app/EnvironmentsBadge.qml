// Names a non-production environment with a ribbon across the top-start corner, over the whole
// application; in "prod" the content is shown alone.
import QtQuick
import Zenvaro.Shared

Item {
    id: root

    property string environment: ConfigEnvironments.env
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }

    Item {
        id: corner
        objectName: "environmentBanner"
        visible: root.environment !== "prod"
        readonly property color bannerColor: root.environment === "QAS" ? "#2196F3" : "#9C27B0"
        width: 60
        height: 60
        clip: true
        z: 1000

        // The ribbon: 80 x 12, its lower edge 40 from the corner, turned 45 degrees.
        Item {
            transform: Rotation { origin.x: 0; origin.y: 0; angle: -45 }

            Rectangle {
                objectName: "environmentBannerRibbon"
                x: -40
                y: 28
                width: 80
                height: 12
                color: corner.bannerColor

                Text {
                    objectName: "environmentBannerText"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.environment
                    color: "#FFFFFF"
                    font: Qt.font({ family: Theme.fontFamily, pixelSize: 10, weight: Font.Black })
                    scale: 1.02
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 10.2
                }
            }
        }
    }
}
