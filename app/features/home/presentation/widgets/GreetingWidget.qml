// The dashboard's greeting: a rounded banner with the greeting and the signed-in student's name, and
// the student's picture in a circle laid over its lower left corner. Both follow NavigationBloc's
// user. A tap on the picture opens the profile; coming back from it reloads the cached user and the
// dashboard.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Item {
    id: root
    objectName: "greetingWidget"

    required property HomeBloc bloc
    readonly property real unit: SizeConfig.unit
    readonly property var user: AppBlocs.navigationBloc ? AppBlocs.navigationBloc.user : ({})
    readonly property string name: user.name ?? ""

    function openProfile() {
        const bloc = root.bloc
        Router.push("profile", {}, null).then(function() {
            if (!bloc.closed)
                bloc.loadUserData()
        })
    }

    implicitWidth: parent ? parent.width : 0
    implicitHeight: banner.height + 3 * unit

    Rectangle {
        id: banner
        objectName: "greetingBanner"
        width: root.width
        height: Math.max(greeting.implicitHeight, 3 * root.unit) + 3 * root.unit
        radius: 2 * root.unit
        color: Theme.tertiaryContainer

        Row {
            anchors.centerIn: parent
            spacing: 0
            Item { width: 6 * root.unit; height: 1 }
            ZLabel {
                id: greeting
                objectName: "greetingText"
                anchors.verticalCenter: parent.verticalCenter
                text: HomeSession.greeting() + " " + root.name
                font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize,
                                weight: Font.Bold, letterSpacing: Theme.titleMedium.letterSpacing })
                elide: Text.ElideRight
                width: Math.min(implicitWidth, banner.width - 12 * root.unit)
            }
            Item { width: root.unit; height: 1 }
            Image {
                objectName: "greetingEmoji"
                anchors.verticalCenter: parent.verticalCenter
                width: 3 * root.unit
                height: 3 * root.unit
                source: "qrc:/assets/icons/emoji.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
        }
    }

    Rectangle {
        id: pictureFrame
        objectName: "greetingPicture"
        x: 1.5 * root.unit
        y: root.height - height
        width: 7 * root.unit
        height: width
        radius: width / 2
        color: Theme.onPrimary

        RoundedNetworkImage {
            objectName: "greetingAvatar"
            anchors.centerIn: parent
            width: 6 * root.unit
            height: width
            radius: width / 2
            imageUrl: root.user.image ?? ""
            fillMode: Image.PreserveAspectCrop
        }

        Accessible.role: Accessible.Button
        Accessible.name: "Profile"
        Accessible.onPressAction: root.openProfile()
        KeyPress.onActivated: root.openProfile()

        TapHandler {
            onTapped: root.openProfile()
        }
    }
}
