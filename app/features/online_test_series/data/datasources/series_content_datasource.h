/*
 * Declares the test-series operations as an interface and an implementation that runs them over a
 * shared HttpClient. Each operation takes its request record by value and returns a task for the
 * decoded answer, so callers await the result and handle exceptions there. The implementation
 * keeps no state between calls besides the client, and no operation here depends on an earlier one
 * having run.
 */
#pragma once
// The test-series endpoints of the service. Every request is a form-encoded POST under the API
// path; each operation gives the decoded record or throws (ServerException for a status other
// than 200, NetworkException, JsonDecodeError, JsonTypeError).
#include "core/network/http_client.h"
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
#include <memory>

namespace zen::series {

// Callers that hold this interface need not know about HTTP, and a substitute can implement it
// without a client.
class SeriesContentDataSource {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~SeriesContentDataSource() = default;
    // Posts to "getcategoriesseries".
    virtual QCoro::Task<SeriesContentResponse> getseriesData(SeriesContentBody body) = 0;
    virtual QCoro::Task<ContentTopicResponseModel> getExamGroups(ContentTopicRequestModel body) = 0;
    virtual QCoro::Task<ContentSubTopicResponseModel> getExamUnits(ContentSubTopicRequestModel body) = 0;
    // Posts to "gettopicbyseries", while getExamUnits uses "getexamunitsbygroup"; the method and
    // record names do not show which key the endpoint works from.
    virtual QCoro::Task<ContentTestResponseModel> getExamTopics(ContentTestRequestModel body) = 0;
    virtual QCoro::Task<StartTestResponseModel> getTests(StartTestRequestModel body) = 0;
    // Posts to "startexam", although the method name reads like a plain lookup.
    virtual QCoro::Task<ExamInstructionResponseModel> getExamDetail(ExamInstructionRequestModel body) = 0;
    // The subjects of the test; none unless "Success" is true and "subjects" is present.
    virtual QCoro::Task<ExamSubjects> getExamData(ExamPageBody body) = 0;
    // Shares its answer type with getResult, though the two send different bodies to different
    // endpoints.
    virtual QCoro::Task<ValidateExamResponse> validateExam(ValidateExamBody body) = 0;
    // Answers with SubscribeResponse, as do submitQuizFeedback and subscribeTestSeries; a field
    // added for one of them is read for all three.
    virtual QCoro::Task<SubscribeResponse> reportQuestion(ReportQuestionBody body) = 0;
    // Posts to "viewreport".
    virtual QCoro::Task<ValidateExamResponse> getResult(ResultAnalysisBody body) = 0;
    virtual QCoro::Task<SubscribeResponse> submitQuizFeedback(QuizFeedbackBody body) = 0;
    virtual QCoro::Task<SubscribeResponse> subscribeTestSeries(SubscribeBody body) = 0;
};

// Each override names its endpoint and request; the posting and decoding steps are shared through
// fromUrl, except in getExamData.
class SeriesContentDataSourceImpl : public SeriesContentDataSource {
public:
    // Takes a share in the client, so several data sources can use the same one. The client is
    // dereferenced on each request without a check and must not be null.
    explicit SeriesContentDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<SeriesContentResponse> getseriesData(SeriesContentBody body) override;
    QCoro::Task<ContentTopicResponseModel> getExamGroups(ContentTopicRequestModel body) override;
    QCoro::Task<ContentSubTopicResponseModel> getExamUnits(ContentSubTopicRequestModel body) override;
    QCoro::Task<ContentTestResponseModel> getExamTopics(ContentTestRequestModel body) override;
    QCoro::Task<StartTestResponseModel> getTests(StartTestRequestModel body) override;
    QCoro::Task<ExamInstructionResponseModel> getExamDetail(ExamInstructionRequestModel body) override;
    // Bypasses fromUrl because ExamSubjects is built with fromAnswer, not with the fromJson that
    // the template calls.
    QCoro::Task<ExamSubjects> getExamData(ExamPageBody body) override;
    QCoro::Task<ValidateExamResponse> validateExam(ValidateExamBody body) override;
    QCoro::Task<SubscribeResponse> reportQuestion(ReportQuestionBody body) override;
    QCoro::Task<ValidateExamResponse> getResult(ResultAnalysisBody body) override;
    QCoro::Task<SubscribeResponse> submitQuizFeedback(QuizFeedbackBody body) override;
    QCoro::Task<SubscribeResponse> subscribeTestSeries(SubscribeBody body) override;

private:
    // POSTs the body to the endpoint and reads the answer with T::fromJson.
    template <typename T>
    QCoro::Task<T> fromUrl(QString endpoint, Json body);

    // Set once by the constructor and used by every request.
    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::series
