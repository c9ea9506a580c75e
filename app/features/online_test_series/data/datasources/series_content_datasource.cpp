/*
 * Sends each test-series request to its endpoint and decodes the answer into a typed record. The
 * public methods turn their body into JSON and pass it with the endpoint name to fromUrl, which
 * posts the form and calls the record's fromJson. getExamData does the same work itself, as its
 * record is read by fromAnswer. Nothing is caught here, so an exception from the request or the
 * decoding reaches whoever awaits the task.
 */
#include "series_content_datasource.h"

#include "core/network/api_request.h"

namespace zen::series {

SeriesContentDataSourceImpl::SeriesContentDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

// Defined in this source file, so its uses must stay here too, where the compiler can instantiate
// it for each record type.
template <typename T>
QCoro::Task<T> SeriesContentDataSourceImpl::fromUrl(QString endpoint, Json body)
{
    // Endpoint and body are value parameters, so they live in the coroutine's own frame while the
    // request is suspended; references to the callers' temporaries would dangle. The frame holds
    // no share of m_http, so the client must be kept alive until the task ends.
    co_return T::fromJson(co_await postForm(*m_http, std::move(endpoint), std::move(body)));
}

QCoro::Task<SeriesContentResponse> SeriesContentDataSourceImpl::getseriesData(SeriesContentBody body)
{
    return fromUrl<SeriesContentResponse>(QStringLiteral("getcategoriesseries"), body.toJson());
}

QCoro::Task<ContentTopicResponseModel> SeriesContentDataSourceImpl::getExamGroups(ContentTopicRequestModel body)
{
    return fromUrl<ContentTopicResponseModel>(QStringLiteral("getexamgroupsbyseries"), body.toJson());
}

QCoro::Task<ContentSubTopicResponseModel> SeriesContentDataSourceImpl::getExamUnits(ContentSubTopicRequestModel body)
{
    return fromUrl<ContentSubTopicResponseModel>(QStringLiteral("getexamunitsbygroup"), body.toJson());
}

QCoro::Task<ContentTestResponseModel> SeriesContentDataSourceImpl::getExamTopics(ContentTestRequestModel body)
{
    return fromUrl<ContentTestResponseModel>(QStringLiteral("gettopicbyseries"), body.toJson());
}

QCoro::Task<StartTestResponseModel> SeriesContentDataSourceImpl::getTests(StartTestRequestModel body)
{
    return fromUrl<StartTestResponseModel>(QStringLiteral("gettestbytopic"), body.toJson());
}

QCoro::Task<ExamInstructionResponseModel> SeriesContentDataSourceImpl::getExamDetail(ExamInstructionRequestModel body)
{
    return fromUrl<ExamInstructionResponseModel>(QStringLiteral("startexam"), body.toJson());
}

QCoro::Task<ExamSubjects> SeriesContentDataSourceImpl::getExamData(ExamPageBody body)
{
    // A coroutine in its own right, unlike its neighbours, which simply return the task made by
    // fromUrl.
    co_return ExamSubjects::fromAnswer(co_await postForm(*m_http, QStringLiteral("exampage"), body.toJson()));
}

QCoro::Task<ValidateExamResponse> SeriesContentDataSourceImpl::validateExam(ValidateExamBody body)
{
    return fromUrl<ValidateExamResponse>(QStringLiteral("validateexam"), body.toJson());
}

QCoro::Task<SubscribeResponse> SeriesContentDataSourceImpl::reportQuestion(ReportQuestionBody body)
{
    return fromUrl<SubscribeResponse>(QStringLiteral("reportquestion"), body.toJson());
}

QCoro::Task<ValidateExamResponse> SeriesContentDataSourceImpl::getResult(ResultAnalysisBody body)
{
    // Decoded as the same record as validateExam, so a change to how ValidateExamResponse is read
    // affects both endpoints.
    return fromUrl<ValidateExamResponse>(QStringLiteral("viewreport"), body.toJson());
}

QCoro::Task<SubscribeResponse> SeriesContentDataSourceImpl::submitQuizFeedback(QuizFeedbackBody body)
{
    return fromUrl<SubscribeResponse>(QStringLiteral("submitfeedback"), body.toJson());
}

QCoro::Task<SubscribeResponse> SeriesContentDataSourceImpl::subscribeTestSeries(SubscribeBody body)
{
    return fromUrl<SubscribeResponse>(QStringLiteral("subscribe"), body.toJson());
}

} // namespace zen::series
