// The modules of one category, as combo packs or topic-wise.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Rectangle {
    id: screen
    objectName: "subModulesScreen"

    required property ModulesBloc bloc
    required property string title
    required property string idValue

    color: Theme.background

    ComonAppbarWidget {
        id: appBar
        width: parent.width
        title: screen.title
        onBack: Router.back()
    }

    SubModulesBodyWidget {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bloc: screen.bloc
        categoryId: screen.idValue
    }
}
