// An about page: the shared page screen for its route (title and page id from the about table).
import QtQuick
import Zenvaro.About

AboutPageScreen {
    id: screen
    route: "our-organization"

    OurOrganizationBodyWidget {
        anchors.fill: parent
        bloc: screen.bloc
        pageId: screen.pageId
    }
}
