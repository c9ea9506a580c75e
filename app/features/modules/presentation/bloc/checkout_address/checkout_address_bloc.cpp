/*
 * Runs the delivery-address form: a validation event passes through seven text checks and ends in
 * one state, either the first message found or success. A check returns an empty text for a pass,
 * so the handler needs no separate flag. Phone, email and pincode get a pattern test after the
 * emptiness test; the other checks stop at emptiness. The cached user feeds the prefill and plays
 * no part in validation.
 */
#include "checkout_address_bloc.h"

#include <QRegularExpression>

namespace zen::modules {

namespace {

// The patterns carry no anchors, so the position and length of the first match decide. For the
// mobile pattern, "98765432101" matches its first 10 characters, but the text has 11, so it fails;
// "+919876543210" fails because its match starts at 1.
bool wholeFirstMatch(const QRegularExpression &pattern, const QString &text)
{
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() && m.capturedStart(0) == 0 && m.capturedLength(0) == text.size();
}

QString requiredText(const QString &text, const char *message)
{
    return text.isEmpty() ? QString::fromLatin1(message) : QString();
}

} // namespace

CheckoutAddressBloc::CheckoutAddressBloc(std::optional<auth::UserModel> user, QObject *parent)
    : BlocBase(parent), Bloc(checkout_address::CheckoutAddressInitial{}), m_user(std::move(user))
{
    on<checkout_address::ResetState>(
        [this](const checkout_address::ResetState &) { emitState(checkout_address::CheckoutAddressInitial{}); });
    // The braced list is built before the loop starts, so all seven checks run even when the first
    // one fails. The list order decides which message wins: an empty email together with a bad
    // mobile number reports "Email required".
    on<checkout_address::ValidateForm>([this](const checkout_address::ValidateForm &e) {
        // The order of the messages differs from the order of the fields on screen.
        for (const QString &error :
             {validateName(e.name), validateEmail(e.email), validatePhone(e.mobile), validateCity(e.city),
              validateState(e.state), validatePincode(e.pincode), validateAddress(e.address)}) {
            if (!error.isEmpty()) {
                emitState(checkout_address::ValidationError{error});
                // Without this return a later error, or the success state, would follow the first
                // error.
                return;
            }
        }
        emitState(checkout_address::ValidationSuccess{});
    });
}

QVariantMap CheckoutAddressBloc::prefill() const
{
    // Takes a pointer to the member to read, so one lambda covers both gaps: no cached user and a
    // field the user lacks.
    const auto t = [this](std::optional<QString> auth::UserData::*field) {
        return m_user ? ((*m_user).*field).value_or(QString()) : QString();
    };
    return {{QStringLiteral("name"), t(&auth::UserData::name)},
            {QStringLiteral("phone"), t(&auth::UserData::phone)},
            {QStringLiteral("email"), t(&auth::UserData::email)},
            {QStringLiteral("city"), t(&auth::UserData::city)},
            {QStringLiteral("address"), t(&auth::UserData::address)}};
}

QString CheckoutAddressBloc::validateName(const QString &text)
{
    return requiredText(text, "Name required");
}

QString CheckoutAddressBloc::validatePhone(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Mobile number required");
    return isValidIndianMobileNo(text) ? QString() : QStringLiteral("Invalid mobile number");
}

QString CheckoutAddressBloc::validateEmail(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Email required");
    return isValidEmail(text) ? QString() : QStringLiteral("Invalid email");
}

QString CheckoutAddressBloc::validatePincode(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Pincode required");
    return isValidIndianPincode(text) ? QString() : QStringLiteral("Invalid pincode");
}

QString CheckoutAddressBloc::validateState(const QString &text)
{
    return requiredText(text, "State required");
}

QString CheckoutAddressBloc::validateAddress(const QString &text)
{
    return requiredText(text, "Address required");
}

// Not part of the ValidateForm run; a caller that wants this check has to invoke it directly.
QString CheckoutAddressBloc::validateLocality(const QString &text)
{
    return requiredText(text, "Locality/Town required");
}

QString CheckoutAddressBloc::validateCity(const QString &text)
{
    return requiredText(text, "City/District required");
}

bool CheckoutAddressBloc::isValidIndianMobileNo(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([6-9][0-9]{9})"));
    return wholeFirstMatch(pattern, text);
}

bool CheckoutAddressBloc::isValidIndianPincode(const QString &text)
{
    // The first digit cannot be 0: "110001" passes, "011000" does not, and neither does the
    // seven-digit "1100012".
    static const QRegularExpression pattern(QStringLiteral("([1-9][0-9]{5})"));
    return wholeFirstMatch(pattern, text);
}

bool CheckoutAddressBloc::isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("[a-zA-Z0-9][a-zA-Z0-9_.]*@[a-zA-Z0-9]+([.][a-zA-Z]+)+"));
    return wholeFirstMatch(pattern, text);
}

QString CheckoutAddressBloc::joinAddress(const QStringList &parts)
{
    // Empty parts keep their separators: "A", "", "B" gives "A, , B".
    return parts.join(QStringLiteral(", "));
}

} // namespace zen::modules
