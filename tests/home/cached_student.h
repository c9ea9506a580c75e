// A signed-in student as the client caches one after a login, for the home screens' tests.
#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

namespace zen::test {

inline QByteArray cachedUser(const QString &id, const QString &name, const QString &image)
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["email"] = "student@example.com";
    j["name"] = name.toStdString();
    j["phone"] = "9876543210";
    j["address"] = "";
    j["image"] = image.toStdString();
    j["city"] = "";
    j["state"] = "";
    j["otpIsVerified"] = "1";
    return QByteArray::fromStdString(j.dump());
}

} // namespace zen::test
