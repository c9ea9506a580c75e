/*
 * The states of the change-of-password screen, from untouched form through sending to success or
 * failure, and the fields that QML reads from them. The variant lists them in the same order as
 * ChangepasswordBloc::Kind.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::others::changepassword {

struct ChangepasswordInitial {
    bool operator==(const ChangepasswordInitial &) const = default;
};
struct ChangepasswordLoading {
    bool operator==(const ChangepasswordLoading &) const = default;
};
struct ChangepasswordSuccess {
    // Equal texts make equal states; the Loading state emitted at the start of each request stands
    // between two such answers.
    QString message;
    bool operator==(const ChangepasswordSuccess &) const = default;
};
struct ChangepasswordFailure {
    QString message;
    bool operator==(const ChangepasswordFailure &) const = default;
};

using ChangepasswordState =
    std::variant<ChangepasswordInitial, ChangepasswordLoading, ChangepasswordSuccess, ChangepasswordFailure>;

// Success and failure share the key "message", so the screen can read either under one name.
inline QVariantMap qmlFields(const ChangepasswordSuccess &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ChangepasswordFailure &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::others::changepassword
