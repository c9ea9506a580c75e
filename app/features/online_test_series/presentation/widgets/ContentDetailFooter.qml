// The series detail's footer: nothing until a series is loaded; then, on the surface colour with a
// soft shadow, the coupon box when the series has a coupon and one button whose label and action
// follow the student's standing (open the content, subscribe, or call the institute).
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Item {
    id: footer
    objectName: "detailFooter"

    required property ContentDetailBloc bloc
    // Opens the series' content ("content-topic").
    signal openContent()

    readonly property real unit: SizeConfig.unit
    readonly property bool shown: footer.bloc.hasSeries
    readonly property var series: footer.bloc.series

    visible: shown
    implicitHeight: shown ? panel.implicitHeight + 2 * unit : 0

    function act() {
        switch (footer.bloc.footerAction) {
        case ContentDetailBloc.OpenContent:
            footer.openContent()
            break
        case ContentDetailBloc.Subscribe:
            footer.bloc.subscribeSeries()
            break
        case ContentDetailBloc.Call:
            // A telephone link the desktop can't open is not worth a message.
            UrlLauncher.launch(footer.bloc.telLink)
            break
        default:
            break
        }
    }

    SoftShadow {
        target: panel
        boxRadius: panel.radius
        blur: 6
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        anchors.margins: footer.unit
        implicitHeight: content.implicitHeight + 2 * footer.unit
        color: Theme.surface
        radius: 4

        Column {
            id: content
            x: footer.unit
            y: footer.unit
            width: parent.width - 2 * footer.unit
            spacing: footer.unit

            DiscountSectionWidget {
                objectName: "detailCoupon"
                width: parent.width
                visible: footer.series.hasCoupon
                code: footer.series.couponCode
                percent: footer.series.couponPercent
            }

            BlueButtonWidget {
                id: action
                objectName: "detailFooterButton"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 0.6 * footer.unit
                bottomPadding: 0.6 * footer.unit
                text: footer.bloc.footerLabel
                // Busy (no press) while the subscription is in flight.
                busy: footer.bloc.busy
                pressAction: footer.bloc.busy ? null : footer.act
                ZLabel {
                    objectName: "detailFooterButtonLabel"
                    text: footer.bloc.footerLabel
                    color: Theme.onPrimary
                    font: Theme.bodyLarge
                }
            }
        }
    }
}
