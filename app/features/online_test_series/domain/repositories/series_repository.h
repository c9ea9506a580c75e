/*
 * Sets the boundary between the use cases and the data source. Each operation takes its request
 * body by value and returns a task; awaiting it gives an Outcome that holds either the response
 * type or a failure, so callers check the outcome before using the value.
 */
#pragma once
// The test-series repository: every answer of the service becomes a value or a failure.
#include "core/usecases/result.h"
#include "features/online_test_series/data/models/content_tree.models.h"
#include "features/online_test_series/data/models/exam_instruction.models.h"
#include "features/online_test_series/data/models/exam_page.body.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/report_question.body.h"
#include "features/online_test_series/data/models/result_analysis.bodies.h"
#include "features/online_test_series/data/models/series_content.models.h"
#include "features/online_test_series/data/models/start_test.models.h"
#include "features/online_test_series/data/models/subscribe.body.h"
#include "features/online_test_series/data/models/subscribe.response.h"
#include "features/online_test_series/data/models/validate_exam.body.h"
#include "features/online_test_series/data/models/validate_exam.response.h"

#include <QCoroTask>

namespace zen::series {

// The record of a finished attempt is called Result here; the outcome type is the core's.
template <typename T>
using Outcome = zen::Result<T>;

// The use cases name these operations through member pointers, so renaming one or changing its
// types also affects the table in series_usecases.h.
class SeriesRepository {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~SeriesRepository() = default;
    virtual QCoro::Task<Outcome<SeriesContentResponse>> getseriesData(SeriesContentBody body) = 0;
    virtual QCoro::Task<Outcome<ContentTopicResponseModel>> getExamGroups(ContentTopicRequestModel body) = 0;
    virtual QCoro::Task<Outcome<ContentSubTopicResponseModel>> getExamUnits(ContentSubTopicRequestModel body) = 0;
    virtual QCoro::Task<Outcome<ContentTestResponseModel>> getExamTopics(ContentTestRequestModel body) = 0;
    virtual QCoro::Task<Outcome<StartTestResponseModel>> getTests(StartTestRequestModel body) = 0;
    virtual QCoro::Task<Outcome<ExamInstructionResponseModel>> getExamDetail(ExamInstructionRequestModel body) = 0;
    // Succeeds when the answer names at least one subject (even one without questions).
    virtual QCoro::Task<Outcome<ExamSubjects>> getExamData(ExamPageBody body) = 0;
    // Failures come in two kinds here. One marked as a refusal means the service said no and did
    // not store the attempt; any other, such as a lost connection, leaves open whether it was
    // stored, so a caller must not take it as unsaved.
    virtual QCoro::Task<Outcome<ValidateExamResponse>> validateExam(ValidateExamBody body) = 0;
    virtual QCoro::Task<Outcome<SubscribeResponse>> reportQuestion(ReportQuestionBody body) = 0;
    // Gives the same record type as validateExam, but its failures carry no refusal mark.
    virtual QCoro::Task<Outcome<ValidateExamResponse>> getResult(ResultAnalysisBody body) = 0;
    virtual QCoro::Task<Outcome<SubscribeResponse>> submitQuizFeedback(QuizFeedbackBody body) = 0;
    virtual QCoro::Task<Outcome<SubscribeResponse>> subscribeTestSeries(SubscribeBody body) = 0;
};

} // namespace zen::series
