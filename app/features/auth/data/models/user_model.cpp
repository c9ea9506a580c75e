/*
 * Maps the signed-in user to and from JSON and reads the cached copy. The service's replies and
 * the stored text share the same nine keys, so renaming one also affects entries that are already
 * stored.
 */
#include "user_model.h"

#include "core/di/service_locator.h"
#include "core/prefs/preferences_store.h"

namespace zen::auth {

UserModel UserModel::fromJson(const Json &json)
{
    const JsonReader r(json, "UserModel");
    UserModel u;
    u.id = r.text("id");
    u.email = r.text("email");
    u.name = r.text("name");
    u.phone = r.text("phone");
    u.address = r.text("address");
    u.image = r.text("image");
    u.city = r.text("city");
    u.state = r.text("state");
    u.otpIsVerified = r.text("otpIsVerified");
    return u;
}

Json UserModel::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("email", email)
        .text("name", name)
        .text("phone", phone)
        .text("address", address)
        .text("image", image)
        .text("city", city)
        .text("state", state)
        .text("otpIsVerified", otpIsVerified)
        .take();
}

QString UserModel::toString() const
{
    return mapText(toJson());
}

QByteArray UserModel::toStorageText() const
{
    return QByteArray::fromStdString(toJson().dump());
}

std::optional<UserModel> UserModel::fromStorage(const PreferencesStore &prefs)
{
    const QString key = QString::fromLatin1(CachedUserKey);
    // A missing entry is the normal case of nobody being cached; from here on, an unusable entry
    // throws.
    if (!prefs.contains(key))
        return std::nullopt;
    const QVariant stored = prefs.value(key);
    // QVariant would convert a stored number 7 to the text "7", so the type is checked before
    // `toString` can hide it.
    if (stored.typeId() != QMetaType::QString)
        throw JsonTypeError(QStringLiteral("CACHED_USER: expected a text entry"));
    return fromJson(parseJsonObject(stored.toString().toUtf8()));
}

std::optional<UserModel> UserModel::fromStorage()
{
    // Needs a registered store, as the pointer is not checked; cachedUserOrNone() is the form that
    // checks first.
    return fromStorage(*sl.get<PreferencesStore>());
}

} // namespace zen::auth
