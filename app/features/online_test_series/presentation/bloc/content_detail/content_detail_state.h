#pragma once
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::series::content_detail {

struct ContentDetailInitial {
    bool operator==(const ContentDetailInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
struct CourseSubscribed {
    bool operator==(const CourseSubscribed &) const = default;
};

inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using ContentDetailState = std::variant<ContentDetailInitial, Loading, Loaded, Error, CourseSubscribed>;

} // namespace zen::series::content_detail
