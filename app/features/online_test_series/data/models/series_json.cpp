#include "series_json.h"

#include <limits>

namespace zen::series {

std::optional<qint64> wholeNumber(const JsonReader &reader, const char *key)
{
    const Json *v = reader.find(key);
    if (!v)
        return std::nullopt;
    if (v->is_number_unsigned()) {
        const auto u = v->get<quint64>();
        if (u > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            reader.typeError(key, "an integer in range", *v);
        return static_cast<qint64>(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    reader.typeError(key, v->is_number_float() ? "an integer, not a fraction" : "an integer", *v);
}

} // namespace zen::series
