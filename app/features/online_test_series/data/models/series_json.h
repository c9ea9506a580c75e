#pragma once
// Reading rules of the test-series answers that go beyond the core's JSON rules.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::series {

// An integer field that takes only a JSON integer: a fraction (7.5, and 7.0 as the service would
// never write it) or a text ("7") aborts the read with JsonTypeError.
std::optional<qint64> wholeNumber(const JsonReader &reader, const char *key);

// A list whose null elements are read as empty objects (a record with every field absent); any
// other element that is not an object aborts the read.
template <typename T>
std::optional<QList<T>> listWithNullAsEmpty(const JsonReader &reader, const char *key)
{
    const Json *v = reader.find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        reader.typeError(key, "a list", *v);
    static const Json empty = Json::object();
    QList<T> out;
    out.reserve(static_cast<qsizetype>(v->size()));
    for (const Json &item : *v) {
        if (item.is_null())
            out.push_back(T::fromJson(empty));
        else if (item.is_object())
            out.push_back(T::fromJson(item));
        else
            reader.typeError(key, "a list of objects", item);
    }
    return out;
}

// Writes a list of records, or null when it is absent.
template <typename T>
Json listOrNull(const std::optional<QList<T>> &list)
{
    if (!list)
        return nullptr;
    Json arr = Json::array();
    for (const T &item : *list)
        arr.push_back(item.toJson());
    return arr;
}

} // namespace zen::series
