/*
 * The states of the result holder, gathered in one variant so that exactly one holds at a time;
 * each compares by value. The loaded state carries the whole report, and a failure's text reaches
 * QML through `qmlFields`.
 */
#pragma once
#include "features/online_test_series/data/models/validate_exam.response.h"

#include <QVariantMap>
#include <variant>

namespace zen::series::result_analysis {

struct ResultAnalysisInitial {
    bool operator==(const ResultAnalysisInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct ExamResultLoaded {
    ValidateExamResponse report;
    bool operator==(const ExamResultLoaded &) const = default;
};
struct FeedbackSubmited {
    bool operator==(const FeedbackSubmited &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

// The key is spelled like the field. No other state here has such an overload.
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using ResultAnalysisState = std::variant<ResultAnalysisInitial, Loading, ExamResultLoaded, FeedbackSubmited, Error>;

} // namespace zen::series::result_analysis
