#pragma once
#include "features/others/data/models/support.model.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::others::help {

struct HelpRequestInitial {
    bool operator==(const HelpRequestInitial &) const = default;
};
struct HelpRequestLoading {
    bool operator==(const HelpRequestLoading &) const = default;
};
// Every answer is a state of its own, also one equal to the previous answer: `serial` tells them
// apart.
struct HelpRequestSuccess {
    HelpResponseModel response;
    quint64 serial = 0;
    bool operator==(const HelpRequestSuccess &) const = default;
};
struct HelpRequestFailure {
    QString message;
    bool operator==(const HelpRequestFailure &) const = default;
};

using HelpRequestState = std::variant<HelpRequestInitial, HelpRequestLoading, HelpRequestSuccess, HelpRequestFailure>;

// What the success snack bar shows: the answer's "Message", or "Success!" without one.
inline QVariantMap qmlFields(const HelpRequestSuccess &s)
{
    return {{QStringLiteral("message"), s.response.message.value_or(QStringLiteral("Success!"))}};
}
inline QVariantMap qmlFields(const HelpRequestFailure &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::others::help
