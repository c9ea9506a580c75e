// The alert's page, one column that scrolls: the title in large bold type, the picture 0.95 of the
// screen's width (the logo without an address), the "Content Detail" banner and the description.
import QtQuick
import Zenvaro.Shared
import Zenvaro.NewDownload

Flickable {
    id: body
    objectName: "alertDetailBody"
    KeyScroll.enabled: true

    required property newDownLoadData alert

    readonly property real unit: SizeConfig.unit

    clip: true
    contentWidth: width
    contentHeight: column.height + 2 * unit
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        y: body.unit
        width: body.width
        spacing: body.unit

        ZLabel {
            objectName: "alertDetailTitle"
            x: body.unit
            width: column.width - 2 * body.unit
            text: body.alert.title
            wrapMode: Text.Wrap
            font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize, weight: Font.Bold })
        }

        NetworkImageWidget {
            id: picture
            objectName: "alertDetailPicture"
            x: body.unit
            width: 0.95 * SizeConfig.screenWidth
            // Fitted to the width: as tall as the picture's shape asks.
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            imageUrl: body.alert.image
            fillMode: Image.PreserveAspectFit
        }

        SectionBanner {
            objectName: "alertDetailBanner"
            width: column.width
            text: "Content Detail"
        }

        ZLabel {
            objectName: "alertDetailDescription"
            x: body.unit
            width: column.width - 2 * body.unit
            text: body.alert.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyLarge
        }
    }
}
