// The home item of the root screen: the dashboard body. (A phone would be held upright here; a
// desktop window has no orientation to ask for.)
import QtQuick
import Zenvaro.Home

Item {
    id: screen
    objectName: "homeScreen"

    required property HomeBloc bloc
    property bool pageIsCurrent: true

    HomeBodyWidget {
        anchors.fill: parent
        bloc: screen.bloc
        pageIsCurrent: screen.pageIsCurrent
    }
}
