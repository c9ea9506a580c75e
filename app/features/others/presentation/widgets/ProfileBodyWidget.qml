// The profile form: the round picture (a tap picks another), the full name, and the card of fields
// with "Update". The seven fields take their values only from a new profile answer, so what the
// student typed stays through a failed update or a cancelled pick.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Others

Item {
    id: body

    required property ProfileBloc bloc
    readonly property real unit: SizeConfig.unit

    function fillFromProfile() { body.fill(body.bloc.profileFields) }
    // `p`: the holder's seven form values.
    function fill(p) {
        firstName.text = p["firstName"]
        lastName.text = p["lastName"]
        email.text = p["email"]
        mobile.text = p["phone"]
        qualification.text = p["qualification"]
        location.text = p["city"]
        address.text = p["address"]
    }

    Connections {
        target: body.bloc
        function onProfileAnswered() { body.fillFromProfile() }
    }

    Component.onCompleted: body.bloc.startForm()

    Flickable {
        id: flick
        objectName: "profileForm"
        anchors.fill: parent
        anchors.margins: body.unit
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: 0

            // The picture: 10 units square, a circle (the corners are masked in the page's colour).
            RoundedPicture {
                id: pictureBox
                objectName: "profilePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 10 * body.unit
                height: 10 * body.unit
                radius: 5 * body.unit
                backdrop: Theme.scaffoldBackground
                Accessible.role: Accessible.Button
                Accessible.name: "Change picture"
                Accessible.onPressAction: body.bloc.pickImage()
                KeyPress.onActivated: body.bloc.pickImage()

                Image {
                    objectName: "profilePictureImage"
                    source: String(body.bloc.pictureUrl) !== "" ? body.bloc.pictureUrl : "qrc:/assets/logo/logo.webp"
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 200
                    sourceSize.height: 200
                    asynchronous: true
                    cache: false
                }

                TapHandler {
                    onTapped: body.bloc.pickImage()
                }
            }

            ZLabel {
                objectName: "profileFullName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                topPadding: body.unit
                bottomPadding: body.unit
                text: firstName.text + " " + lastName.text
                font: Qt.font({ family: Theme.titleLarge.family, pixelSize: Theme.titleLarge.pixelSize,
                                weight: Font.Bold })
                wrapMode: Text.Wrap
            }

            Rectangle {
                objectName: "profileDividerTop"
                width: parent.width
                height: 3
                color: Theme.outlineVariant
            }

            Rectangle {
                id: card
                objectName: "profileCard"
                width: parent.width
                height: cardColumn.height + 2 * body.unit
                color: Theme.surface
                radius: body.unit

                Column {
                    id: cardColumn
                    x: body.unit
                    y: body.unit
                    width: parent.width - 2 * body.unit
                    spacing: body.unit

                    OthersField {
                        id: firstName
                        objectName: "profileFirstName"
                        width: parent.width
                        placeholderText: "First name"
                        iconSource: "qrc:/assets/icons/person_outline.svg"
                    }
                    OthersField {
                        id: lastName
                        objectName: "profileLastName"
                        width: parent.width
                        placeholderText: "Last name"
                        iconSource: "qrc:/assets/icons/person_outline.svg"
                    }
                    OthersField {
                        id: email
                        objectName: "profileEmail"
                        width: parent.width
                        enabled: false
                        placeholderText: "Email"
                        iconSource: "qrc:/assets/icons/mail_outline.svg"
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                    }
                    OthersField {
                        id: mobile
                        objectName: "profileMobile"
                        width: parent.width
                        enabled: false
                        placeholderText: "Mobile number"
                        iconSource: "qrc:/assets/icons/call_outline.svg"
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                        maximumLength: 10
                    }
                    ZLabel {
                        id: courseLabel
                        text: "Select Your Course"
                    }
                    CustomDropdownWidget {
                        objectName: "profileCourse"
                        width: parent.width
                        hint: "Select Course"
                        accessibleName: courseLabel.text
                        items: body.bloc.courseTitles
                        selectedIndex: body.bloc.selectedCourseIndex
                        onItemChosen: position => body.bloc.chooseCourse(position)
                    }
                    OthersField {
                        id: qualification
                        objectName: "profileQualification"
                        width: parent.width
                        placeholderText: "Qualification"
                        iconSource: "qrc:/assets/icons/monitor.svg"
                    }
                    OthersField {
                        id: location
                        objectName: "profileLocation"
                        width: parent.width
                        placeholderText: "Location"
                        iconSource: "qrc:/assets/icons/location_outline.svg"
                    }
                    OthersField {
                        id: address
                        objectName: "profileAddress"
                        width: parent.width
                        placeholderText: "Enter Address"
                    }
                    BlueButtonWidget {
                        objectName: "profileUpdate"
                        anchors.horizontalCenter: parent.horizontalCenter
                        // Busy (no press) while the update is in flight.
                        busy: body.bloc.busy
                        pressAction: body.bloc.busy ? null : function() {
                            if (!body.bloc.submitUpdate(firstName.text, lastName.text, email.text, mobile.text,
                                                        qualification.text, location.text, address.text))
                                SnackBarUtil.showError("Please select course to update profile.")
                        }
                        ZLabel { text: "Update"; color: Theme.onPrimary; font: Theme.labelLarge }
                    }
                }
            }

            Rectangle {
                objectName: "profileDividerBottom"
                width: parent.width
                height: 3
                color: Theme.outlineVariant
            }
            Item {
                width: 1
                height: body.unit
            }
        }
    }

    LoadingWidget {
        objectName: "profileLoading"
        anchors.fill: parent
        visible: body.bloc.kind === ProfileBloc.UpdateprofileLoading
    }
}
