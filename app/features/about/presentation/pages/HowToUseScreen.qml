// An about page: the shared page screen for its route (title and page id from the about table).
pragma ComponentBehavior: Bound
import QtQuick
import Zenvaro.About

AboutPageScreen {
    id: screen
    route: "how-to-use"
    body: Component {
        HowToUseBodyWidget {
            bloc: screen.bloc
            pageId: screen.pageId
        }
    }
}
