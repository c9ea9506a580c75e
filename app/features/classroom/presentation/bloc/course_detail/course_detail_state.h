#pragma once
#include "features/classroom/data/models/start_session.model.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::classroom::course_detail {

// The one text shown when a live series has no session now.
inline QString noSessionText()
{
    return QStringLiteral("Currently, No \"Fenwyra\" session is available. Please refer to the schedule or contact "
                          "the admin for assistance.\n") +
           QString::fromUtf8("वर्तमान में कोई Fenwyra सत्र उपलब्ध नहीं हैं। कृपया समय - सारणी देखें या सहायता के लिए "
                             "एडमिन से संपर्क करें।");
}

struct CourseDetailInitial {
    bool operator==(const CourseDetailInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
// The series travels in the holder's series subject.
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
struct SessionDetailLoaded {
    std::optional<SessionDetail> session;
    bool operator==(const SessionDetailLoaded &) const = default;
};
// No session now. Every value carries the same fixed text, so any two are equal.
struct SessionError {
    QString message = noSessionText();
    bool operator==(const SessionError &) const { return true; }
};

inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}
// "hasSession", and the session's "title" and "url" (its "zoomfullurl"), "" when absent.
inline QVariantMap qmlFields(const SessionDetailLoaded &s)
{
    return {{QStringLiteral("hasSession"), s.session.has_value()},
            {QStringLiteral("title"), s.session ? s.session->title.value_or(QString()) : QString()},
            {QStringLiteral("url"), s.session ? s.session->zoomfullurl.value_or(QString()) : QString()}};
}
inline QVariantMap qmlFields(const SessionError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using CourseDetailState =
    std::variant<CourseDetailInitial, Loading, Loaded, Error, CourseSubscribed, SessionDetailLoaded, SessionError>;

} // namespace zen::classroom::course_detail
