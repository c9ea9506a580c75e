#pragma once
// The signed-in user as the data layer handles it: JSON reader and writer, text form, and the
// synchronous read of the cached entry "CACHED_USER".
#include "core/json/json.h"
#include "features/auth/domain/entities/user_data.entity.h"

#include <QMetaType>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::auth {

inline constexpr const char *CachedUserKey = "CACHED_USER";

struct UserModel : UserData {
    UserModel() = default;
    explicit UserModel(UserData d) : UserData(std::move(d)) { }

    // Any key may be missing or null; a present value must be a JSON string (else JsonTypeError).
    static UserModel fromJson(const Json &json);
    // All nine keys in order, absent ones as null.
    Json toJson() const;
    // {id: 7, email: a@b.c, name: null, ...}
    QString toString() const;
    // The compact JSON text stored under "CACHED_USER".
    QByteArray toStorageText() const;

    // The cached user from the process-wide store; none when nobody is cached. A stored text that is
    // not a JSON object of texts throws (JsonDecodeError / JsonTypeError).
    static std::optional<UserModel> fromStorage();
    static std::optional<UserModel> fromStorage(const PreferencesStore &prefs);

    bool operator==(const UserModel &) const = default;
};

} // namespace zen::auth

// Screens hand a holder's user to the navigation state as a QVariant holding this record.
Q_DECLARE_METATYPE(zen::auth::UserModel)
