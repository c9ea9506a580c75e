// The change of password: the common app bar over the form.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "changePasswordScreen"
    color: Theme.scaffoldBackground

    required property ChangepasswordBloc bloc

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Change Password"
        onBack: Router.back()
    }

    ChangePasswordBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
