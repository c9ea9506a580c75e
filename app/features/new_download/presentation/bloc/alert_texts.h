#pragma once
// What the alert holders share: the reading of an alert type and the text of a failed request.
#include "core/log/log.h"
#include "core/usecases/result.h"

#include <QString>

namespace zen::new_download {

enum class AlertType { Job, Exam, Institute };

// "job" and "exam" name their types; any other text (the empty one too) is the institute.
inline AlertType alertTypeOf(const QString &type)
{
    if (type == QLatin1String("job"))
        return AlertType::Job;
    if (type == QLatin1String("exam"))
        return AlertType::Exam;
    return AlertType::Institute;
}

inline const QString ServerFailureText = QStringLiteral("Server Failure");
inline const QString InternetFailureText = QStringLiteral("Internet Connection Failure");
inline const QString UnexpectedErrorText = QStringLiteral("Unexpected Error");

// A refusal reads "Server Failure" whatever its message. An error that escaped the repository (no
// connection, a time-out, a status other than 200, an undecodable reply) ends in a text of its own
// too, never in an endless spinner; its own text goes to the log only.
template <typename T>
QString alertFailureText(const Result<T> &result, const char *holder)
{
    Failure failure = ServerFailure(QString());
    if (result.isFailure()) {
        failure = result.failure();
    } else {
        qCCritical(lcState).noquote() << holder << "request failed:" << result.escaped().message;
        failure = result.escaped().toFailure();
    }
    switch (failure.kind()) {
    case Failure::Kind::Server:
        return ServerFailureText;
    case Failure::Kind::Internet:
        return InternetFailureText;
    default:
        return UnexpectedErrorText;
    }
}

} // namespace zen::new_download
