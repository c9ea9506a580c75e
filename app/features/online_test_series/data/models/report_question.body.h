#pragma once
// The report of a faulty question ("reportquestion"); its answer is a SubscribeResponse.
#include "core/json/json.h"

namespace zen::series {

struct ReportQuestionBody {
    QString quizId;
    QString userId;
    QString questionId;
    // "data-incomplete", "wrong-question", "wrong-options" or "other-issues"; "" when none is set.
    QString reportType;

    // "quiz_id", "user_id", "question_id", "report_type".
    Json toJson() const;
    bool operator==(const ReportQuestionBody &) const = default;
};

} // namespace zen::series
