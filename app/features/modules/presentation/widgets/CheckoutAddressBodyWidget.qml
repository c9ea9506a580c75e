// The address form: the heading bar, a card with name, mobile number and e-mail, a card with pincode
// and state side by side, the address, the house number and street, and the city or district; then
// "Next". Prefilled from the cached user; "Next" checks seven fields and opens the order summary.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Modules

Flickable {
    id: body
    objectName: "checkoutAddressBody"

    required property CheckoutAddressBloc bloc
    required property string orderId
    required property string productId
    required property string productName
    required property string productPrice
    required property string deliverCharges

    readonly property real unit: SizeConfig.unit

    clip: true
    contentWidth: width
    contentHeight: column.height + 2 * body.unit
    boundsBehavior: Flickable.StopAtBounds

    function deliverAddress(): string {
        return body.bloc.joinAddress([nameField.text, mobileField.text, emailField.text, houseField.text,
                                                addressField.text, cityField.text, stateField.text,
                                                pincodeField.text])
    }

    Component.onCompleted: {
        const user = body.bloc.prefill
        nameField.text = user.name
        mobileField.text = String(user.phone).substring(0, 10)
        emailField.text = user.email
        cityField.text = user.city
        addressField.text = user.address
    }

    Connections {
        target: body.bloc
        function onStateEmitted(kind: int, fields: var) {
            if (kind === CheckoutAddressBloc.ValidationError) {
                SnackBarUtil.showError(fields.message)
            } else if (kind === CheckoutAddressBloc.ValidationSuccess) {
                const holder = body.bloc
                Router.push("order-summary", {
                    orderId: body.orderId,
                    productId: body.productId,
                    productName: body.productName,
                    productPrice: body.productPrice,
                    deliverCharges: body.deliverCharges,
                    city: cityField.text,
                    state: stateField.text,
                    deliverAddress: body.deliverAddress()
                }, null).then(() => {
                    // A go to "/root" closes this holder with its page: nothing to reset then.
                    if (!holder.closed)
                        holder.reset()
                })
            }
        }
    }

    Column {
        id: column
        y: body.unit
        width: body.width
        spacing: body.unit

        Rectangle {
            width: parent.width
            height: heading.implicitHeight + 2 * body.unit
            color: Theme.primary

            ZLabel {
                id: heading
                objectName: "deliveryAddressHeading"
                anchors.centerIn: parent
                text: "Delivery Address"
                color: Theme.onPrimary
                font: Theme.titleMedium
            }
        }

        Rectangle {
            x: body.unit
            width: parent.width - 2 * body.unit
            height: firstCard.height + 2 * body.unit
            radius: body.unit
            color: Theme.surface
            border.color: Theme.outlineVariant

            Column {
                id: firstCard
                x: body.unit
                y: body.unit
                width: parent.width - 2 * body.unit
                spacing: body.unit

                AddressField {
                    id: nameField
                    objectName: "nameField"
                    width: parent.width
                    placeholderText: "Name*"
                    errorText: nameField.touched ? body.bloc.validateName(nameField.text) : ""
                }
                AddressField {
                    id: mobileField
                    objectName: "mobileField"
                    width: parent.width
                    placeholderText: "Mobile*"
                    maximumLength: 10
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    errorText: mobileField.touched ? body.bloc.validatePhone(mobileField.text) : ""
                }
                AddressField {
                    id: emailField
                    objectName: "emailField"
                    width: parent.width
                    placeholderText: "Email*"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    errorText: emailField.touched ? body.bloc.validateEmail(emailField.text) : ""
                }
            }
        }

        Rectangle {
            x: body.unit
            width: parent.width - 2 * body.unit
            height: secondCard.height + 2 * body.unit
            radius: body.unit
            color: Theme.surface
            border.color: Theme.outlineVariant

            Column {
                id: secondCard
                x: body.unit
                y: body.unit
                width: parent.width - 2 * body.unit
                spacing: body.unit

                Row {
                    width: parent.width
                    spacing: body.unit

                    AddressField {
                        id: pincodeField
                        objectName: "pincodeField"
                        width: (parent.width - body.unit) / 2
                        placeholderText: "Pincode*"
                        maximumLength: 6
                        inputMethodHints: Qt.ImhDigitsOnly
                        errorText: pincodeField.touched ? body.bloc.validatePincode(pincodeField.text) : ""
                    }
                    AddressField {
                        id: stateField
                        objectName: "stateField"
                        width: (parent.width - body.unit) / 2
                        placeholderText: "State*"
                        errorText: stateField.touched ? body.bloc.validateState(stateField.text) : ""
                    }
                }
                AddressField {
                    id: addressField
                    objectName: "addressField"
                    width: parent.width
                    placeholderText: "Address (House No, Building, Street Area)*"
                    errorText: addressField.touched ? body.bloc.validateAddress(addressField.text) : ""
                }
                AddressField {
                    id: houseField
                    objectName: "houseField"
                    width: parent.width
                    placeholderText: "House No./Street*"
                    errorText: houseField.touched ? body.bloc.validateLocality(houseField.text) : ""
                }
                AddressField {
                    id: cityField
                    objectName: "cityField"
                    width: parent.width
                    placeholderText: "City/District*"
                    errorText: cityField.touched ? body.bloc.validateCity(cityField.text) : ""
                }
            }
        }

        BlueButtonWidget {
            objectName: "addressNextButton"
            anchors.horizontalCenter: parent.horizontalCenter
            pressAction: function() {
                body.bloc.validateForm(nameField.text, mobileField.text, emailField.text, pincodeField.text,
                                       stateField.text, cityField.text, addressField.text)
            }
            ZLabel { text: "Next"; color: Theme.onPrimary; font: Theme.labelLarge }
        }
    }
}
