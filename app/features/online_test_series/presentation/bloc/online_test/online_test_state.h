#pragma once
#include "features/online_test_series/data/models/validate_exam.response.h"

#include <QVariantMap>
#include <variant>

namespace zen::series::online_test {

struct OnlineTestInitial {
    bool operator==(const OnlineTestInitial &) const = default;
};
// A load, a report or the submission is under way.
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct LoadedExamData {
    bool operator==(const LoadedExamData &) const = default;
};
struct QuestionReported {
    QString message;
    bool operator==(const QuestionReported &) const = default;
};
struct ExamFinished {
    ValidateExamResponse response;
    bool operator==(const ExamFinished &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

inline QVariantMap qmlFields(const QuestionReported &s)
{
    return {{QStringLiteral("message"), s.message}};
}
// `resultId`: the id of the answer's first result as text, "0" when there is none (what the result
// screen is opened with).
inline QVariantMap qmlFields(const ExamFinished &s)
{
    const std::optional<qint64> id = s.response.firstResultId();
    return {{QStringLiteral("resultId"), id ? QString::number(*id) : QStringLiteral("0")}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using OnlineTestState = std::variant<OnlineTestInitial, Loading, LoadedExamData, QuestionReported, ExamFinished, Error>;

} // namespace zen::series::online_test
