// The series of one category in two kinds, "Combo Packs" and "Topic Wise"; a series opens its detail.
import QtQuick
import Zenvaro.Shared
import Zenvaro.TestSeries

Rectangle {
    id: screen
    objectName: "seriesContentScreen"

    required property string title
    required property string idValue
    required property GetseriesStateBloc bloc

    color: Theme.background

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === GetseriesStateBloc.Error)
                SnackBarUtil.showError(fields.message)
        }
    }

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    SeriesContentBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        categoryId: screen.idValue
    }

    Component.onCompleted: screen.bloc.load(screen.idValue)
}
