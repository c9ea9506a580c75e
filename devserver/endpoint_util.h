// Readers and writers of the stand-in's JSON that several endpoint files share.
#pragma once

#include "dev_server.h"

#include <QString>
#include <string>

namespace devserver::endpoint_util {

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A string member of an object; "" when the value is no object or the member is absent or no string.
inline QString text(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A member of an object, or nothing when the value is no object or has no such member.
inline const Json *member(const Json &object, const std::string &key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// The member `key` of `parent`, replaced by `empty` unless it already has that type.
inline Json &ensure(Json &parent, const char *key, Json empty)
{
    Json &value = parent[key];
    if (value.type() != empty.type())
        value = std::move(empty);
    return value;
}

inline DevServer::Reply declined(const DevServer &server, const char *message)
{
    return server.jsonReply({{"Success", false}, {"Message", message}});
}

} // namespace devserver::endpoint_util
