#pragma once
// The two requests of the result screen: the report of one attempt ("viewreport") and the
// student's feedback on a test ("submitfeedback").
#include "core/json/json.h"

namespace zen::series {

struct ResultAnalysisBody {
    QString quizid;
    QString userid;
    QString resultId;

    // "quizid", "userid", "result_id".
    Json toJson() const;
    bool operator==(const ResultAnalysisBody &) const = default;
};

struct QuizFeedbackBody {
    QString userid;
    QString quizid;
    // Sent exactly as typed, spaces included.
    QString feedback;

    // "userid", "quizid", "feedback".
    Json toJson() const;
    bool operator==(const QuizFeedbackBody &) const = default;
};

} // namespace zen::series
