#include "result_analysis.bodies.h"

namespace zen::series {

Json ResultAnalysisBody::toJson() const
{
    return JsonWriter().text("quizid", quizid).text("userid", userid).text("result_id", resultId).take();
}

Json QuizFeedbackBody::toJson() const
{
    return JsonWriter().text("userid", userid).text("quizid", quizid).text("feedback", feedback).take();
}

} // namespace zen::series
