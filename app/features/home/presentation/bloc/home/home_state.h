#pragma once
// The states of the root screen's holder. One holder serves the dashboard requests and the category
// requests, so Loading stands for either.
#include "features/home/data/models/home.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::home::homebloc {

struct HomeInitial {
    bool operator==(const HomeInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
// The dashboard arrived (it is also the latest value of HomeBloc::homeResponse).
struct Loaded {
    HomeResponse response;
    bool operator==(const Loaded &) const = default;
};
// The main categories of `type` arrived and are the latest value of HomeBloc::mainCategories.
struct LoadedCategories {
    QString type;
    bool operator==(const LoadedCategories &) const = default;
};
// A request failed; `message` is for the user.
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
// The service answered "Session Expired": the student is signed out.
struct ExpireSession {
    QString message;
    bool operator==(const ExpireSession &) const = default;
};

using HomeState = std::variant<HomeInitial, Loading, Loaded, LoadedCategories, Error, ExpireSession>;

// The dashboard's badge count: "notification_count", 0 when the dashboard has no data or no count.
inline int notificationCountOf(const HomeResponse &response)
{
    return response.data && response.data->notificationCount ? *response.data->notificationCount : 0;
}

inline QVariantMap qmlFields(const Loaded &s)
{
    return {{QStringLiteral("notificationCount"), notificationCountOf(s.response)}};
}
inline QVariantMap qmlFields(const LoadedCategories &s)
{
    return {{QStringLiteral("type"), s.type}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ExpireSession &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::home::homebloc
