#include "report_question.body.h"

namespace zen::series {

Json ReportQuestionBody::toJson() const
{
    return JsonWriter()
        .text("quiz_id", quizId)
        .text("user_id", userId)
        .text("question_id", questionId)
        .text("report_type", reportType)
        .take();
}

} // namespace zen::series
