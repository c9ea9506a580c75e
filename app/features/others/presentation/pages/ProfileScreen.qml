// The signed-in student's profile: the common app bar over the form. Each fetched profile becomes the
// session's user (NavigationBloc.loadProfileData); the refetch after an update closes the screen.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "profileScreen"
    color: Theme.scaffoldBackground

    required property ProfileBloc bloc

    Connections {
        target: screen.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === ProfileBloc.UpdateprofileLoaded) {
                AppBlocs.navigationBloc.loadProfileData(fields.user)
            } else if (kind === ProfileBloc.UpdateUserDataLoaded) {
                AppBlocs.navigationBloc.loadProfileData(fields.user)
                Router.pop(undefined)
            } else if (kind === ProfileBloc.CourseLoaded) {
                screen.bloc.fetchProfile()
            } else if (kind === ProfileBloc.UpdateprofileSuccess) {
                SnackBarUtil.showSuccess("Profile updated successfully!")
                screen.bloc.refetchProfile()
            } else if (kind === ProfileBloc.UpdateprofileError) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === ProfileBloc.AccountDeleted) {
                Router.goLocation("/")
            }
        }
    }

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Profile"
        onBack: Router.back()
    }

    ProfileBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
    }
}
