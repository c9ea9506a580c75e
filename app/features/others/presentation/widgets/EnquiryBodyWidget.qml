// The enquiry form: the read-only "City" (the centre's name) over the help form's fields; sent with
// the subject "Enquiry", the city as "address" and the centre's id.
import QtQuick
import Zenvaro.Others

HelpFormWidget {
    id: body

    property string city: ""
    property string centerId: ""

    header: OthersField {
        objectName: "enquiryCity"
        width: parent ? parent.width : 0
        placeholderText: "City"
        iconSource: "qrc:/assets/icons/location_outline.svg"
        readOnly: true
        text: body.city
    }

    onSubmitted: (name, email, contact, message) => body.bloc.submit("Enquiry", name, contact, email, message,
                                                                    body.city, body.centerId)
}
