// The class series' footer: nothing until a series is loaded; then, on the surface colour with a
// soft shadow, the coupon box when the series has a coupon and one button whose label and action
// follow the series' type, the student's subscription and its live flag.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Item {
    id: footer
    objectName: "courseDetailFooter"

    required property CourseDetailBloc bloc
    // Opens the series' content tree ("free-course-content").
    signal openContent()

    readonly property real unit: SizeConfig.unit
    readonly property bool shown: footer.bloc.hasSeries
    readonly property var series: footer.bloc.series

    visible: shown
    implicitHeight: shown ? panel.implicitHeight + 2 * unit : 0

    function act() {
        switch (footer.bloc.footerAction) {
        case CourseDetailBloc.OpenContent:
            footer.openContent()
            break
        case CourseDetailBloc.Subscribe:
            footer.bloc.subscribeCourse()
            break
        case CourseDetailBloc.LiveSession:
            footer.bloc.loadSessionDetail()
            break
        case CourseDetailBloc.Call:
            // Its result is not examined: a desktop without a telephone program just does nothing.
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
                objectName: "courseDetailCoupon"
                width: parent.width
                visible: footer.series.hasCoupon
                code: footer.series.couponCode
                percent: footer.series.couponPercent
            }

            BlueButtonWidget {
                objectName: "courseDetailFooterButton"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 0.6 * footer.unit
                bottomPadding: 0.6 * footer.unit
                text: footer.bloc.footerLabel
                // Busy (no press) while the subscription is in flight.
                busy: footer.bloc.busy
                pressAction: footer.bloc.busy ? null : footer.act
                ZLabel {
                    objectName: "courseDetailFooterLabel"
                    text: footer.bloc.footerLabel
                    color: Theme.onPrimary
                    font: Theme.bodyLarge
                }
            }
        }
    }
}
