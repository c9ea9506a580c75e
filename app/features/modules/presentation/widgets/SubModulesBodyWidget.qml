pragma ComponentBehavior: Bound
// The module list: the two grouping tabs on top, the modules of the latest successful load below
// (separated by dividers); the progress indicator lies over the body while a load runs and lets taps
// through.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Item {
    id: body

    required property ModulesBloc bloc
    required property string categoryId

    readonly property real unit: SizeConfig.unit

    Component.onCompleted: body.bloc.loadData(body.categoryId)

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ModulesBloc.Error)
                SnackBarUtil.showError(fields.message)
        }
    }

    Row {
        id: tabs
        y: body.unit
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: body.unit

        ModuleTypeTab {
            objectName: "comboPacksTab"
            text: "Combo Packs"
            selected: body.bloc.type === "combo"
            onClicked: body.bloc.changeType("combo", body.categoryId)
        }
        ModuleTypeTab {
            objectName: "topicWiseTab"
            text: "Topic Wise"
            selected: body.bloc.type === "indivisual"
            onClicked: body.bloc.changeType("indivisual", body.categoryId)
        }
    }

    ListView {
        id: list
        objectName: "subModuleList"
        KeyScroll.enabled: true
        anchors.top: tabs.bottom
        anchors.topMargin: body.unit
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: body.bloc.modules

        delegate: Column {
            id: row
            required property int index
            required property var modelData
            width: ListView.view.width

            SubModelesListItemWidget {
                objectName: "subModuleRow" + row.index
                width: parent.width
                title: row.modelData.producttitle
                price: row.modelData.discountprice
                imageUrl: row.modelData.image
                onTapped: Router.push("sub-module-detail", {}, row.modelData.record)
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
        }
    }

    LoadingWidget {
        objectName: "subModulesLoading"
        anchors.fill: parent
        visible: body.bloc.kind === ModulesBloc.Loading
    }
}
