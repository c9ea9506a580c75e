#pragma once
#include "features/auth/data/models/user_model.h"
#include "features/others/data/models/profile.model.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::others::profile {

struct UpdateprofileInitial {
    bool operator==(const UpdateprofileInitial &) const = default;
};
struct UpdateprofileLoading {
    bool operator==(const UpdateprofileLoading &) const = default;
};
struct CourseLoaded {
    bool operator==(const CourseLoaded &) const = default;
};
// A fetch for the screen's opening succeeded: the signed-in user rebuilt from the profile.
struct UpdateprofileLoaded {
    std::optional<auth::UserModel> user;
    bool operator==(const UpdateprofileLoaded &) const = default;
};
// The refetch after an update succeeded.
struct UpdateUserDataLoaded {
    std::optional<auth::UserModel> user;
    bool operator==(const UpdateUserDataLoaded &) const = default;
};
struct UpdateprofileSuccess {
    ProfileData data;
    bool operator==(const UpdateprofileSuccess &) const = default;
};
struct UpdateprofileError {
    QString message;
    bool operator==(const UpdateprofileError &) const = default;
};
// The account is gone (the screen goes to "/"); declared for the account deletion, nothing emits it.
struct AccountDeleted {
    bool operator==(const AccountDeleted &) const = default;
};

using ProfileState = std::variant<UpdateprofileInitial, UpdateprofileLoading, CourseLoaded, UpdateprofileLoaded,
                                  UpdateUserDataLoaded, UpdateprofileSuccess, UpdateprofileError, AccountDeleted>;

// The user goes to QML as a QVariant holding the record (NavigationBloc.loadProfileData takes it).
inline QVariantMap qmlFields(const UpdateprofileLoaded &s)
{
    return {{QStringLiteral("user"), s.user ? QVariant::fromValue(*s.user) : QVariant()}};
}
inline QVariantMap qmlFields(const UpdateUserDataLoaded &s)
{
    return {{QStringLiteral("user"), s.user ? QVariant::fromValue(*s.user) : QVariant()}};
}
inline QVariantMap qmlFields(const UpdateprofileError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::others::profile
