// The application window: the theme of ThemeBloc, the routed screens, the message area and the
// corner badge of a non-production environment.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zenvaro.Shared

ApplicationWindow {
    id: window
    objectName: "zenvaroWindow"

    title: "Zenvaro"
    width: 1280
    height: 800
    minimumWidth: 800
    minimumHeight: 600
    visible: true

    color: Theme.scaffoldBackground
    font: Theme.bodyMedium
    // The locale is the process default, en_US, set at start-up.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface

    // The screens take their metrics from here; a resize refreshes them.
    onWidthChanged: SizeConfig.init(width, height)
    onHeightChanged: SizeConfig.init(width, height)

    Component.onCompleted: {
        SizeConfig.init(width, height)
        if (AppBlocs.themeBloc)
            AppBlocs.themeBloc.initialThemeSet()
    }

    // Qt 6.4's record of hover deliveries grows while content moves under a resting pointer.
    HoverDeliveryTrim {
        window: window
    }
    // What has the keyboard is scrolled into view.
    FocusFollower {
        window: window
        margin: 8
    }

    EnvironmentsBadge {
        anchors.fill: parent

        RouterView {
            anchors.fill: parent
        }

        SnackBarHost {
            anchors.fill: parent
        }
    }
}
