/*
 * Turns reply bytes into JSON values, reads typed fields out of them and builds JSON for writing.
 * A reply passes through parseJson, then parseJsonObject, and the resulting object is wrapped in a
 * JsonReader, whose getters all start at find() and report a wrong type through typeError().
 * JsonWriter goes the other way and can be chained, since each setter returns the writer. Text
 * crosses between QString and std::string only through the two converters, as UTF-8.
 */
#include "json.h"

#include <cmath>
#include <limits>

namespace zen {

QString toQString(const std::string &s)
{
    // The explicit size keeps embedded zero characters; bytes that are not valid UTF-8 become
    // replacement characters instead of raising an error.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

Json parseJson(const QByteArray &bytes)
{
    try {
        // An empty body is a syntax error too, so it ends as JsonDecodeError and never as a null
        // value.
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error &e) {
        // Where the parser stopped, never what it read there: the text may hold a secret.
        throw JsonDecodeError(QStringLiteral("The reply is not valid JSON (syntax error at byte %1)").arg(e.byte));
    } catch (const Json::out_of_range &) {
        // A number beyond a double ("1e999"); the parser's message would quote it.
        throw JsonDecodeError(QStringLiteral("The reply is not valid JSON (a number out of range)"));
    }
}

Json parseJsonObject(const QByteArray &bytes, TopLevelNull null)
{
    Json v = parseJson(bytes);
    // Must come before the object check, which would otherwise refuse null as well.
    if (v.is_null() && null == TopLevelNull::AsEmptyObject)
        return Json::object();
    if (!v.is_object())
        throw JsonTypeError(
            QStringLiteral("The reply is JSON %1, not an object").arg(QString::fromLatin1(JsonReader::typeName(v))));
    return v;
}

// Appends to one shared string while it walks the value depth first, so nested values need no
// strings of their own. For example, {"a":1,"b":["x",null]} becomes {a: 1, b: [x, null]}. Because
// texts are neither quoted nor escaped, the result cannot be parsed back.
static void appendMapText(QString &out, const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        out += QLatin1String("null");
        break;
    case Json::value_t::string:
        out += toQString(v.get_ref<const std::string &>());
        break;
    case Json::value_t::object: {
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            out += toQString(it.key());
            out += QLatin1String(": ");
            appendMapText(out, it.value());
        }
        out += QLatin1Char('}');
        break;
    }
    case Json::value_t::array: {
        out += QLatin1Char('[');
        bool first = true;
        for (const Json &item : v) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            appendMapText(out, item);
        }
        out += QLatin1Char(']');
        break;
    }
    default:
        // Numbers and booleans, whose JSON spelling is already the wanted text.
        out += toQString(v.dump());
        break;
    }
}

QString mapText(const Json &value)
{
    QString out;
    appendMapText(out, value);
    return out;
}

// Keeps a reference to the object and the bare record pointer, copying neither, so both must
// outlive the reader. The type is checked here once, which lets find() search without asking
// again.
JsonReader::JsonReader(const Json &object, const char *record) : m_obj(object), m_record(record)
{
    if (!m_obj.is_object())
        throw JsonTypeError(QStringLiteral("%1: expected an object, got %2")
                                .arg(QString::fromLatin1(record), QString::fromLatin1(typeName(object))));
}

const char *JsonReader::typeName(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "an unknown value";
    }
}

const Json *JsonReader::find(const char *key) const
{
    auto it = m_obj.find(std::string_view(key));
    // Treating null like a missing key here gives every getter the same rule for absent fields.
    // The returned pointer leads into the object being read and is valid only as long as that
    // object is unchanged.
    if (it == m_obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

void JsonReader::typeError(const char *key, const char *expected, const Json &got) const
{
    // The message names the record, the key and the two types but not the value, for example
    // "Course.id: expected a number, got a string".
    throw JsonTypeError(QStringLiteral("%1.%2: expected %3, got %4")
                            .arg(QString::fromLatin1(m_record), QString::fromLatin1(key), QString::fromLatin1(expected),
                                 QString::fromLatin1(typeName(got))));
}

std::optional<QString> JsonReader::text(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        typeError(key, "a string", *v);
    return toQString(v->get_ref<const std::string &>());
}

std::optional<bool> JsonReader::flag(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        typeError(key, "a boolean", *v);
    return v->get<bool>();
}

std::optional<qint64> JsonReader::integer(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    // is_number_integer() is true for unsigned values too, so the unsigned range check comes first.
    if (v->is_number_unsigned()) {
        const auto u = v->get<quint64>();
        // Values above 9223372036854775807 would turn negative in the cast below.
        if (u > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            typeError(key, "a number in range", *v);
        return static_cast<qint64>(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    if (v->is_number_float()) {
        // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The bound of 9.2e18 lies just under the
        // qint64 limit of about 9.223e18, so the cast cannot overflow.
        const double d = std::trunc(v->get<double>());
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18)
            typeError(key, "a number in range", *v);
        return static_cast<qint64>(d);
    }
    // Needs no return after it, because typeError() always throws.
    typeError(key, "a number", *v);
}

std::optional<double> JsonReader::real(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        typeError(key, "a number", *v);
    // Whole numbers are converted too; beyond 2^53 a double may no longer hold them exactly.
    return v->get<double>();
}

std::optional<QList<QString>> JsonReader::textList(const char *key) const
{
    const Json *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        typeError(key, "a list", *v);
    QList<QString> out;
    for (const Json &item : *v) {
        // A null element is refused here, although a null in place of the whole list counts as
        // absent.
        if (!item.is_string())
            typeError(key, "a list of strings", item);
        out.push_back(toQString(item.get_ref<const std::string &>()));
    }
    return out;
}

JsonWriter &JsonWriter::text(const char *key, const std::optional<QString> &v)
{
    // A new key goes to the end of the object; setting a key again replaces its value but keeps
    // its first position.
    m_obj[key] = v ? Json(toStd(*v)) : Json(nullptr);
    return *this;
}

JsonWriter &JsonWriter::flag(const char *key, const std::optional<bool> &v)
{
    m_obj[key] = v ? Json(*v) : Json(nullptr);
    return *this;
}

JsonWriter &JsonWriter::integer(const char *key, const std::optional<qint64> &v)
{
    m_obj[key] = v ? Json(*v) : Json(nullptr);
    return *this;
}

JsonWriter &JsonWriter::real(const char *key, const std::optional<double> &v)
{
    m_obj[key] = v ? Json(*v) : Json(nullptr);
    return *this;
}

JsonWriter &JsonWriter::value(const char *key, Json v)
{
    m_obj[key] = std::move(v);
    return *this;
}

JsonWriter &JsonWriter::textList(const char *key, const std::optional<QList<QString>> &v)
{
    // An absent list is written as null and an empty one as [], so a reader can still tell the two
    // apart.
    if (!v) {
        m_obj[key] = nullptr;
        return *this;
    }
    Json arr = Json::array();
    for (const QString &s : *v)
        arr.push_back(toStd(s));
    m_obj[key] = std::move(arr);
    return *this;
}

} // namespace zen
