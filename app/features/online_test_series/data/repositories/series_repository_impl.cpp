#include "series_repository_impl.h"

#include "core/error/exceptions.h"
#include "core/network/repository_rule.h"

namespace zen::series {

SeriesRepositoryImpl::SeriesRepositoryImpl(std::shared_ptr<SeriesContentDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Outcome<SeriesContentResponse>> SeriesRepositoryImpl::getseriesData(SeriesContentBody body)
{
    return successRule(m_remote->getseriesData(std::move(body)));
}

QCoro::Task<Outcome<ContentTopicResponseModel>> SeriesRepositoryImpl::getExamGroups(ContentTopicRequestModel body)
{
    return successRule(m_remote->getExamGroups(std::move(body)));
}

QCoro::Task<Outcome<ContentSubTopicResponseModel>> SeriesRepositoryImpl::getExamUnits(ContentSubTopicRequestModel body)
{
    return successRule(m_remote->getExamUnits(std::move(body)));
}

QCoro::Task<Outcome<ContentTestResponseModel>> SeriesRepositoryImpl::getExamTopics(ContentTestRequestModel body)
{
    return successRule(m_remote->getExamTopics(std::move(body)));
}

QCoro::Task<Outcome<StartTestResponseModel>> SeriesRepositoryImpl::getTests(StartTestRequestModel body)
{
    return successRule(m_remote->getTests(std::move(body)));
}

QCoro::Task<Outcome<ExamInstructionResponseModel>> SeriesRepositoryImpl::getExamDetail(ExamInstructionRequestModel body)
{
    return successRule(m_remote->getExamDetail(std::move(body)));
}

QCoro::Task<Outcome<ExamSubjects>> SeriesRepositoryImpl::getExamData(ExamPageBody body)
{
    // The questions' own rule: any subject at all is a success; the service's "Message" is never
    // shown for this request.
    return guardedRequest<ExamSubjects>(m_remote->getExamData(std::move(body)), [](ExamSubjects subjects) {
        if (subjects.isEmpty())
            throw ServerException(QStringLiteral("Question bank not available at this moment."));
        return subjects;
    });
}

QCoro::Task<Outcome<ValidateExamResponse>> SeriesRepositoryImpl::validateExam(ValidateExamBody body)
{
    // The shared rule, with the service's verdict told apart: a readable answer that says no is its
    // refusal (marked `Failure::asRefusal`: the attempt was not stored); a status other than 200 and
    // an error are no verdict, since the service may have stored the attempt before either.
    bool refused = false;
    Outcome<ValidateExamResponse> result = co_await guardedRequest<ValidateExamResponse>(
        m_remote->validateExam(std::move(body)), [&refused](ValidateExamResponse record) {
            if (record.success.value_or(false))
                return record;
            refused = true;
            throw ServerException(record.message);
        });
    if (refused && result.isFailure())
        co_return Outcome<ValidateExamResponse>(Failure::asRefusal(result.failure()));
    co_return result;
}

QCoro::Task<Outcome<SubscribeResponse>> SeriesRepositoryImpl::reportQuestion(ReportQuestionBody body)
{
    return successRule(m_remote->reportQuestion(std::move(body)));
}

QCoro::Task<Outcome<ValidateExamResponse>> SeriesRepositoryImpl::getResult(ResultAnalysisBody body)
{
    return successRule(m_remote->getResult(std::move(body)));
}

QCoro::Task<Outcome<SubscribeResponse>> SeriesRepositoryImpl::submitQuizFeedback(QuizFeedbackBody body)
{
    return successRule(m_remote->submitQuizFeedback(std::move(body)));
}

QCoro::Task<Outcome<SubscribeResponse>> SeriesRepositoryImpl::subscribeTestSeries(SubscribeBody body)
{
    return successRule(m_remote->subscribeTestSeries(std::move(body)));
}

} // namespace zen::series
