/*
 * The states of the series list's load, compared by value. Loaded carries the whole answer and
 * Error the text to show, which is the one field handed to QML here; the rows come from the state
 * holder instead.
 */
#pragma once
#include "features/online_test_series/data/models/series_content.models.h"

#include <QVariantMap>
#include <variant>

namespace zen::series::getseries {

struct GetseriesStateInitial {
    bool operator==(const GetseriesStateInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    SeriesContentResponse response;
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
struct TypeChanged {
    bool operator==(const TypeChanged &) const = default;
};

inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using GetseriesState = std::variant<GetseriesStateInitial, Loading, Loaded, Error, TypeChanged>;

} // namespace zen::series::getseries
