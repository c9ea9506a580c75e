// A centre's page: the app bar with the centre's name over its picture, description and "Enquiry".
// Opened without a centre it shows an empty title, the logo and no description.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Rectangle {
    id: screen
    objectName: "reachUsBranchScreen"
    color: Theme.scaffoldBackground

    // The centre (a Centerslist) or undefined.
    required property var extra

    ComonAppbarWidget {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.extra ? screen.extra.centerName : ""
        onBack: Router.back()
    }

    ReachUsBranchBodyWidget {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        centerId: screen.extra ? screen.extra.centerId : ""
        centerName: screen.extra ? screen.extra.centerName : ""
        image: screen.extra ? screen.extra.image : ""
        description: screen.extra ? screen.extra.description : ""
    }
}
