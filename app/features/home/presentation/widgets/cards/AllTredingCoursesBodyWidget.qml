pragma ComponentBehavior: Bound
// The "All Courses" list: one CourseItem per course, each row 22 units high; a tap opens the
// course's page by its study type.
import QtQuick
import QtQuick.Controls
import Zenvaro.Shared
import Zenvaro.Home

ListView {
    id: list
    objectName: "allCoursesList"
    KeyScroll.enabled: true
    // A row that leaves the view is kept for the next one coming in: rows hold no state of their own.
    reuseItems: true

    // A QList<Course> (the route's extra).
    required property var courses

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: source.model

    CourseListSource {
        id: source
        items: list.courses
    }

    delegate: CourseItem {
        id: rowItem
        required property int index
        required property var model
        objectName: "courseItem" + index
        width: list.width
        height: 22 * SizeConfig.unit
        course: ({ title: model.title, description: model.description, tags: model.tags,
                   price: model.price, thumbnail: model.thumbnail, discountCoupon: model.discountCoupon })

        Accessible.role: Accessible.Button
        Accessible.name: model.title
        Accessible.onPressAction: HomeCardRules.openCourse(list.courses, rowItem.index)
        KeyPress.onActivated: HomeCardRules.openCourse(list.courses, rowItem.index)
        TapHandler {
            onTapped: HomeCardRules.openCourse(list.courses, rowItem.index)
        }
    }
}
