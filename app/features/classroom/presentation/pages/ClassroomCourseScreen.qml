// The class series of one category in two kinds, "Combo Packs" and "Topic Wise"; a series opens its
// course detail. Every error shows in a snack bar over the list as last loaded.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Classroom

Rectangle {
    id: screen
    objectName: "classroomCourseScreen"

    required property string title
    required property string idValue
    required property ClassroomCourseBloc bloc

    color: Theme.background

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ClassroomCourseBloc.Error)
                SnackBarUtil.showError(fields.message)
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    ClassroomCourseBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        categoryId: screen.idValue
    }
}
