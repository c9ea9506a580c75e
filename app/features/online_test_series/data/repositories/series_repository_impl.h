/*
 * Carries out the repository's requests by moving each body into the matching data source call and
 * judging the answer that comes back. Most operations use the shared success rule. Two differ:
 * getExamData goes by whether there are subjects, and validateExam also marks a refusal by the
 * service.
 */
#pragma once
#include "features/online_test_series/data/datasources/series_content_datasource.h"
#include "features/online_test_series/domain/repositories/series_repository.h"

#include <memory>

namespace zen::series {

class SeriesRepositoryImpl : public SeriesRepository {
public:
    // The data source must not be null, since the operations call it without a check.
    explicit SeriesRepositoryImpl(std::shared_ptr<SeriesContentDataSource> remote);

    QCoro::Task<Outcome<SeriesContentResponse>> getseriesData(SeriesContentBody body) override;
    QCoro::Task<Outcome<ContentTopicResponseModel>> getExamGroups(ContentTopicRequestModel body) override;
    QCoro::Task<Outcome<ContentSubTopicResponseModel>> getExamUnits(ContentSubTopicRequestModel body) override;
    QCoro::Task<Outcome<ContentTestResponseModel>> getExamTopics(ContentTestRequestModel body) override;
    QCoro::Task<Outcome<StartTestResponseModel>> getTests(StartTestRequestModel body) override;
    QCoro::Task<Outcome<ExamInstructionResponseModel>> getExamDetail(ExamInstructionRequestModel body) override;
    QCoro::Task<Outcome<ExamSubjects>> getExamData(ExamPageBody body) override;
    // A coroutine of its own, because it has to look at the finished outcome before returning it.
    QCoro::Task<Outcome<ValidateExamResponse>> validateExam(ValidateExamBody body) override;
    QCoro::Task<Outcome<SubscribeResponse>> reportQuestion(ReportQuestionBody body) override;
    QCoro::Task<Outcome<ValidateExamResponse>> getResult(ResultAnalysisBody body) override;
    QCoro::Task<Outcome<SubscribeResponse>> submitQuizFeedback(QuizFeedbackBody body) override;
    QCoro::Task<Outcome<SubscribeResponse>> subscribeTestSeries(SubscribeBody body) override;

private:
    // Shared ownership keeps the data source alive for at least as long as this repository.
    std::shared_ptr<SeriesContentDataSource> m_remote;
};

} // namespace zen::series
