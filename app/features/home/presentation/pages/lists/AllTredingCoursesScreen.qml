// "All Courses": the courses a dashboard section's "See all" passed.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Rectangle {
    id: screen
    objectName: "allTredingCoursesScreen"

    // A QList<Course>.
    required property var extra

    color: Theme.scaffoldBackground
    Component.onCompleted: if (Window.window) SizeConfig.init(Window.window.width, Window.window.height)

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "All Courses"
        onBack: Router.back()
    }
    AllTredingCoursesBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        courses: screen.extra
    }
}
