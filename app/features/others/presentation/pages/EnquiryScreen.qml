// The enquiry to a centre: the app bar over the form.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "enquiryScreen"
    color: Theme.scaffoldBackground

    required property HelpRequestBloc bloc
    required property string city
    required property string centerId

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Enquiry"
        onBack: Router.back()
    }

    EnquiryBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        bloc: screen.bloc
        city: screen.city
        centerId: screen.centerId
    }
}
