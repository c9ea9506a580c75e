// The detail's scrolling column: the ISBN card, the title with the cover, a divider, "About the
// course" and the description (service HTML).
import QtQuick
import Zenvaro.Shared

Flickable {
    id: body
    objectName: "subModuleDetailBody"
    KeyScroll.enabled: true

    // ModulesBloc.moduleRow's map.
    required property var module
    readonly property real unit: SizeConfig.unit

    clip: true
    contentWidth: width
    contentHeight: column.height + 2 * body.unit
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: body.unit
        y: body.unit
        width: body.width - 2 * body.unit
        spacing: body.unit

        Rectangle {
            width: parent.width
            height: isbn.implicitHeight + 2 * body.unit
            radius: body.unit / 2
            color: "#F9F9F9"

            ZLabel {
                id: isbn
                objectName: "subModuleIsbn"
                x: body.unit
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * body.unit
                text: "ISBN: " + String(body.module.isbn_no).toUpperCase()
                font.bold: true
                color: "#000000"
            }
        }

        ComonListItem {
            objectName: "subModuleTitleRow"
            width: parent.width
            title: body.module.producttitle
            imageUrl: body.module.image
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }

        ZLabel {
            objectName: "subModuleAboutHeading"
            text: "About the course"
            font.bold: true
            font.underline: true
        }

        ServiceHtmlText {
            objectName: "subModuleDescription"
            width: parent.width
            html: body.module.productdescription
            onLinkFailed: SnackBarUtil.showError("Unable to launch url.")
        }
    }
}
