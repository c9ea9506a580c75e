#pragma once
// The strict JSON rules every record of the service follows:
//  - a missing key and a null value both give an absent field;
//  - a text field takes a JSON string, a flag a JSON boolean, a record an object, a list an array;
//  - number fields take any JSON number, integers truncated toward zero;
//  - any other type aborts the read with JsonTypeError (not a ServerException);
//  - writers put every field in declaration order, absent ones as null.
// Built on nlohmann's ordered_json so that written key order is kept.
#include "core/error/exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace zen {

using Json = nlohmann::ordered_json;

// What the decode step makes of a reply that is the JSON literal null.
enum class TopLevelNull {
    Refused,       // a type error, like every other value that is not an object
    AsEmptyObject, // read as {}: endpoints whose service answers null when it has nothing
};

// Parses a reply body. Malformed text throws JsonDecodeError; valid JSON that is not an object
// throws JsonTypeError (null only when `null` says so).
Json parseJsonObject(const QByteArray &bytes, TopLevelNull null = TopLevelNull::Refused);
// Parses any JSON value; malformed text throws JsonDecodeError.
Json parseJson(const QByteArray &bytes);

QString toQString(const std::string &s);
std::string toStd(const QString &s);

// The plain text form of a map: {key: value, key: value}, keys and texts unquoted, null as "null",
// lists as [a, b]. Used by debug lines and by records whose text form is their map.
QString mapText(const Json &value);

class JsonReader {
public:
    // `record` names the record in error messages.
    JsonReader(const Json &object, const char *record);

    std::optional<QString> text(const char *key) const;
    std::optional<bool> flag(const char *key) const;
    std::optional<qint64> integer(const char *key) const;
    std::optional<double> real(const char *key) const;

    // A nested record read through T::fromJson(const Json&).
    template <typename T>
    std::optional<T> object(const char *key) const
    {
        const Json *v = find(key);
        if (!v)
            return std::nullopt;
        if (!v->is_object())
            typeError(key, "an object", *v);
        return T::fromJson(*v);
    }

    // A list of records read item by item through T::fromJson(const Json&).
    template <typename T>
    std::optional<QList<T>> list(const char *key) const
    {
        const Json *v = find(key);
        if (!v)
            return std::nullopt;
        if (!v->is_array())
            typeError(key, "a list", *v);
        QList<T> out;
        out.reserve(static_cast<qsizetype>(v->size()));
        for (const Json &item : *v) {
            if (!item.is_object())
                typeError(key, "a list of objects", item);
            out.push_back(T::fromJson(item));
        }
        return out;
    }

    // A list of records like list(), except that a null element reads as an empty object (a record
    // with every field absent) instead of aborting the read.
    template <typename T>
    std::optional<QList<T>> listWithNullAsEmpty(const char *key) const
    {
        const Json *v = find(key);
        if (!v)
            return std::nullopt;
        if (!v->is_array())
            typeError(key, "a list", *v);
        static const Json empty = Json::object();
        QList<T> out;
        out.reserve(static_cast<qsizetype>(v->size()));
        for (const Json &item : *v) {
            if (!item.is_object() && !item.is_null())
                typeError(key, "a list of objects", item);
            out.push_back(T::fromJson(item.is_null() ? empty : item));
        }
        return out;
    }

    // A list of texts.
    std::optional<QList<QString>> textList(const char *key) const;

    const Json *find(const char *key) const;
    [[noreturn]] void typeError(const char *key, const char *expected, const Json &got) const;

    static const char *typeName(const Json &v);

private:
    const Json &m_obj;
    const char *m_record;
};

// Writes fields in the order they are added; absent values become null.
class JsonWriter {
public:
    JsonWriter &text(const char *key, const std::optional<QString> &v);
    JsonWriter &flag(const char *key, const std::optional<bool> &v);
    JsonWriter &integer(const char *key, const std::optional<qint64> &v);
    JsonWriter &real(const char *key, const std::optional<double> &v);
    JsonWriter &value(const char *key, Json v);

    template <typename T>
    JsonWriter &object(const char *key, const std::optional<T> &v)
    {
        m_obj[key] = v ? v->toJson() : Json(nullptr);
        return *this;
    }
    template <typename T>
    JsonWriter &list(const char *key, const std::optional<QList<T>> &v)
    {
        if (!v) {
            m_obj[key] = nullptr;
            return *this;
        }
        Json arr = Json::array();
        for (const T &item : *v)
            arr.push_back(item.toJson());
        m_obj[key] = std::move(arr);
        return *this;
    }
    JsonWriter &textList(const char *key, const std::optional<QList<QString>> &v);

    Json take() { return std::move(m_obj); }

private:
    Json m_obj = Json::object();
};

} // namespace zen
