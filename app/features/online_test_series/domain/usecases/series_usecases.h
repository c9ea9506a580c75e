/*
 * Defines one small class per repository operation, so that a caller can depend on a single
 * request instead of the whole repository. The classes have no code of their own: the base
 * template receives the operation as a member pointer, fixed at compile time, and does the
 * forwarding.
 */
#pragma once
// The test-series use cases; each forwards to one operation of the SeriesRepository.
#include "core/usecases/usecase.h"
#include "features/online_test_series/domain/repositories/series_repository.h"

namespace zen::series {

// Type is the bare success value, without Outcome, and Params is the request body; both have to
// agree with the signature of Operation. The using line inherits the base's constructors, and the
// closing semicolon is part of the macro, so the uses below need none.
#define ZEN_SERIES_USE_CASE(Name, Type, Params, Operation)                                                             \
    class Name : public RepositoryUseCase<SeriesRepository, Type, Params, &SeriesRepository::Operation> {              \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

// For example, GetExamData takes an ExamPageBody, runs getExamData and yields ExamSubjects.
ZEN_SERIES_USE_CASE(GetUserSeriesContentData, SeriesContentResponse, SeriesContentBody, getseriesData)
ZEN_SERIES_USE_CASE(ContentTopicContentData, ContentTopicResponseModel, ContentTopicRequestModel, getExamGroups)
ZEN_SERIES_USE_CASE(ContentSubTopicContentData, ContentSubTopicResponseModel, ContentSubTopicRequestModel, getExamUnits)
ZEN_SERIES_USE_CASE(ContentTestContentData, ContentTestResponseModel, ContentTestRequestModel, getExamTopics)
ZEN_SERIES_USE_CASE(StartTestData, StartTestResponseModel, StartTestRequestModel, getTests)
ZEN_SERIES_USE_CASE(ExamInstructionData, ExamInstructionResponseModel, ExamInstructionRequestModel, getExamDetail)
ZEN_SERIES_USE_CASE(GetExamData, ExamSubjects, ExamPageBody, getExamData)
ZEN_SERIES_USE_CASE(ValidateExam, ValidateExamResponse, ValidateExamBody, validateExam)
ZEN_SERIES_USE_CASE(ReportExamQuestion, SubscribeResponse, ReportQuestionBody, reportQuestion)
ZEN_SERIES_USE_CASE(GetExamResult, ValidateExamResponse, ResultAnalysisBody, getResult)
ZEN_SERIES_USE_CASE(SubmitQuizFeedback, SubscribeResponse, QuizFeedbackBody, submitQuizFeedback)
ZEN_SERIES_USE_CASE(SubscribeTestSeries, SubscribeResponse, SubscribeBody, subscribeTestSeries)

#undef ZEN_SERIES_USE_CASE

} // namespace zen::series
