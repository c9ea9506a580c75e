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
// The attempt is stored: the submission's answer, or, when a press after a submission without a
// verdict found the attempt stored, no answer and that attempt's result id.
struct ExamFinished {
    ValidateExamResponse response;
    // The result the screen opens: the answer's first result id as text, "0" when there is none.
    QString resultId;
    bool operator==(const ExamFinished &) const = default;

    static ExamFinished of(ValidateExamResponse response)
    {
        const std::optional<qint64> id = response.firstResultId();
        return {std::move(response), id ? QString::number(*id) : QStringLiteral("0")};
    }
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

inline QVariantMap qmlFields(const QuestionReported &s)
{
    return {{QStringLiteral("message"), s.message}};
}
// `resultId`: what the result screen is opened with.
inline QVariantMap qmlFields(const ExamFinished &s)
{
    return {{QStringLiteral("resultId"), s.resultId}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using OnlineTestState = std::variant<OnlineTestInitial, Loading, LoadedExamData, QuestionReported, ExamFinished, Error>;

} // namespace zen::series::online_test
