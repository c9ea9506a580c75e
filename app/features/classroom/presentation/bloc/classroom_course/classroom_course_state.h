/*
 * Defines the states a class series load passes through: a change of kind gives TypeChanged, then
 * Loading, and the newest load ends in Loaded or Error.
 */
#pragma once
#include "features/classroom/data/models/class_series_list.response.h"

#include <QVariantMap>
#include <variant>

namespace zen::classroom::classroom_course {

struct ClassroomCourseInitial {
    bool operator==(const ClassroomCourseInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    ClassSeriesListResponse response;
    bool operator==(const Loaded &) const = default;
};
struct TypeChanged {
    bool operator==(const TypeChanged &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

// Only Error hands a field to QML here; the loaded series are read through the bloc's seriesRows.
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using ClassroomCourseState = std::variant<ClassroomCourseInitial, Loading, Loaded, TypeChanged, Error>;

} // namespace zen::classroom::classroom_course
