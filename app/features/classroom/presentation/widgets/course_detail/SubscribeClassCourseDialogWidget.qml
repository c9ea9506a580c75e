// The "Subscribed" greeting after a class series' subscription: the same dialog as the test series'
// (the animated tick, the student's name, the series' title and "Okay").
import QtQuick
import Zenvaro.TestSeries as TestSeries

TestSeries.SubscribeDialogWidget {
    objectName: "subscribeClassCourseDialog"
}
