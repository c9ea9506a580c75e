/*
 * The states of the test list's holder, one variant compared by value. They tell only how the
 * latest request stands; a failure's text travels in the state itself.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::series::start_test {

struct StartTestInitial {
    bool operator==(const StartTestInitial &) const = default;
};
struct StartTestLoading {
    bool operator==(const StartTestLoading &) const = default;
};
// The list itself travels in the holder's `tests`.
struct StartTestLoaded {
    bool operator==(const StartTestLoaded &) const = default;
};
struct StartTestError {
    QString message;
    bool operator==(const StartTestError &) const = default;
};

// Turns the error into the map QML reads, under the field's own name.
inline QVariantMap qmlFields(const StartTestError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using StartTestState = std::variant<StartTestInitial, StartTestLoading, StartTestLoaded, StartTestError>;

} // namespace zen::series::start_test
