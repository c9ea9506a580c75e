#pragma once
// The result screen's holder: loads the report of one attempt, keeps the tab and the solution page
// shown, and sends the student's feedback. The screen, its solution pages and the feedback dialog
// share one instance, made by the route.
//
// The report view follows `examResult`, not the state: once a report has arrived it stays shown
// whatever state follows (a feedback's Loading or Error). `currentPage` is never reset while the
// holder lives, so the solution pages reopen where the student left them.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "core/usecases/usecase.h"
#include "features/auth/data/models/user_model.h"
#include "features/online_test_series/data/models/result_analysis.bodies.h"
#include "features/online_test_series/data/models/subscribe.response.h"
#include "features/online_test_series/data/models/validate_exam.response.h"
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_event.h"
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_state.h"

#include <QQmlEngine>
#include <QVariantList>
#include <memory>
#include <optional>

namespace zen::series {

class ResultAnalysisBloc
    : public zen::BlocBase,
      public zen::Bloc<ResultAnalysisBloc, result_analysis::ResultAnalysisEvent, result_analysis::ResultAnalysisState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

    // The subjects as QML sees them; a tab without a value reads 0.
    Q_PROPERTY(int currentPage READ currentPageValue NOTIFY currentPageChanged)
    Q_PROPERTY(int currentTab READ currentTabValue NOTIFY currentTabChanged)
    // A report has arrived; `reportSerial` counts the reports, so a view can be made anew for each.
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY examResultChanged)
    Q_PROPERTY(int reportSerial READ reportSerial NOTIFY examResultChanged)
    // The report's first result exists (the chart is drawn only then).
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY examResultChanged)
    // The Result tab's figures (see result_analysis_rules::figures).
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY examResultChanged)
    // "Examname", "Exampdf", "youtube_url"; "" when absent.
    Q_PROPERTY(QString examName READ examName NOTIFY examResultChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY examResultChanged)
    Q_PROPERTY(QString youtubeUrl READ youtubeUrl NOTIFY examResultChanged)
    // The section table's rows: [{subject, total, attempt, correct}].
    Q_PROPERTY(QVariantList analysisRows READ analysisRows NOTIFY examResultChanged)
    Q_PROPERTY(int explanationCount READ explanationCount NOTIFY examResultChanged)
    // The phone number of the watermark; "" when nobody is signed in.
    Q_PROPERTY(QString userPhone READ userPhone CONSTANT)

public:
    enum class Kind { ResultAnalysisInitial, Loading, ExamResultLoaded, FeedbackSubmited, Error };
    Q_ENUM(Kind)

    using ResultCall = UseCase<ValidateExamResponse, ResultAnalysisBody>;
    using FeedbackCall = UseCase<SubscribeResponse, QuizFeedbackBody>;

    ResultAnalysisBloc(std::shared_ptr<ResultCall> getExamResult, std::shared_ptr<FeedbackCall> submitQuizFeedback,
                       std::optional<auth::UserModel> user, QObject *parent = nullptr);
    ~ResultAnalysisBloc() override;

    const std::optional<auth::UserModel> &user() const { return m_user; }
    ReplaySubject<int> currentPage;
    ReplaySubject<int> currentTab;
    ReplaySubject<ValidateExamResponse> examResult;

    // ServerFailure and CacheFailure: their message; anything else "Unexpected error".
    static QString failureText(const Failure &failure);

    // QML's events. An id that is undefined or null is sent as "0".
    Q_INVOKABLE void changePage(int page) { add(result_analysis::ChangePage{page}); }
    Q_INVOKABLE void changeTab(int tab) { add(result_analysis::ChangeTab{tab}); }
    Q_INVOKABLE void loadExamResult(const QVariant &examId, const QVariant &resultId);
    // False when the text is empty (nothing is sent) or a feedback is still under way.
    Q_INVOKABLE bool submitFeedback(const QString &examId, const QString &feedback);
    // One solution page (see result_analysis_rules::solutionPage); empty outside the list.
    Q_INVOKABLE QVariantMap solutionAt(int index) const;

    int currentPageValue() const { return currentPage.valueOr(0); }
    int currentTabValue() const { return currentTab.valueOr(0); }
    bool hasReport() const { return examResult.hasValue(); }
    int reportSerial() const { return m_reportSerial; }
    bool hasResult() const;
    QVariantMap figures() const;
    QString examName() const;
    QString videoUrl() const;
    QString youtubeUrl() const;
    QVariantList analysisRows() const;
    int explanationCount() const;
    QString userId() const;
    QString userPhone() const;

Q_SIGNALS:
    void currentPageChanged();
    void currentTabChanged();
    void examResultChanged();

protected:
    void onClose() override;

private:
    std::optional<Result> firstResult() const;

    std::shared_ptr<ResultCall> m_getExamResult;
    std::shared_ptr<FeedbackCall> m_submitQuizFeedback;
    std::optional<auth::UserModel> m_user;
    quint64 m_lastLoad = 0;
    OneTimeAction m_feedback;
    int m_reportSerial = 0;
};

} // namespace zen::series
