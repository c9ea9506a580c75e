/*
 * Makes and checks salted password records. newPasswordRecord and passwordMatches both go through
 * passwordHash, so a record can be checked only while that formula stays the same.
 */
#include "account_passwords.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace devserver {

namespace {

std::string passwordHash(const std::string &salt, const QString &password)
{
    // The salt is hashed as its 32 hex characters, not as the 16 raw bytes; changing either form
    // would invalidate stored records.
    return QCryptographicHash::hash(QByteArray::fromStdString(salt) + password.toUtf8(), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

Json newPasswordRecord(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const std::string saltHex = salt.toHex().toStdString();
    return {{"salt", saltHex}, {"sha256", passwordHash(saltHex, password)}};
}

bool passwordMatches(const Json &user, const QString &password)
{
    const auto it = user.find("password");
    if (it == user.end() || !it->is_object())
        return false;
    const std::string expected = textOf(*it, "sha256");
    // A record without a hash text matches no password.
    return !expected.empty() && expected == passwordHash(textOf(*it, "salt"), password);
}

} // namespace devserver
