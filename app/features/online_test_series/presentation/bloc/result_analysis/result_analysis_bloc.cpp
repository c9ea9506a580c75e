/*
 * Loads the report of one finished test, publishes it with the shown page and tab, and sends the
 * user's feedback on it. Events run the two requests and report their course as states, while a
 * loaded report goes into examResult. The getters for QML compute their values from that one
 * subject on each call, so they give empty values or zeros until a load succeeds. A later load
 * that fails leaves the previous report in place.
 */
#include "result_analysis_bloc.h"

#include "features/online_test_series/presentation/rules/result_analysis_rules.h"

namespace zen::series {

namespace rules = result_analysis_rules;

namespace {
// Ids come from QML as any type, possibly undefined or null. A missing one becomes "0" and a
// number its digits, so 57 gives "57".
QString idOrZero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("0");
    return v.toString();
}
} // namespace

// The user is taken once here, so a change of the signed-in user does not reach an existing
// object, and both requests send the id held in m_user.
ResultAnalysisBloc::ResultAnalysisBloc(std::shared_ptr<ResultCall> getExamResult,
                                       std::shared_ptr<FeedbackCall> submitQuizFeedback,
                                       std::optional<auth::UserModel> user, QObject *parent)
    : BlocBase(parent),
      Bloc(result_analysis::ResultAnalysisInitial{}),
      m_getExamResult(std::move(getExamResult)),
      m_submitQuizFeedback(std::move(submitQuizFeedback)),
      m_user(std::move(user))
{
    connect(&currentPage, &SubjectSignals::changed, this, &ResultAnalysisBloc::currentPageChanged);
    connect(&currentTab, &SubjectSignals::changed, this, &ResultAnalysisBloc::currentTabChanged);
    connect(&examResult, &SubjectSignals::changed, this, [this] {
        // The serial goes up before the signal, so a handler that reads it already gets the new
        // report's number.
        ++m_reportSerial;
        Q_EMIT examResultChanged();
    });
    // The page has a value from the start; the tab gets its first one from a ChangeTab event or a
    // successful load.
    currentPage.add(0);

    on<result_analysis::ChangePage>([this](const result_analysis::ChangePage &e) { currentPage.add(e.page); });
    on<result_analysis::ChangeTab>([this](const result_analysis::ChangeTab &e) { currentTab.add(e.tab); });
    on<result_analysis::LoadExamResultByData>([](const result_analysis::LoadExamResultByData &) {});
    on<result_analysis::LoadExamResult>([this](const result_analysis::LoadExamResult &e) {
        emitState(result_analysis::Loading{});
        // Each load takes the next number, and its answer counts only while that number is the
        // latest. If loads 1 and 2 are both out, m_lastLoad is 2, so the answer to load 1 is
        // dropped, success or failure, even when it comes last.
        const quint64 id = ++m_lastLoad;
        await(m_getExamResult->call(ResultAnalysisBody{e.examId, userId(), e.resultId}),
              [this, id](const zen::Result<ValidateExamResponse> &result) {
                  if (id != m_lastLoad)
                      return; // a newer load replaced this one
                  if (!result.hasValue()) {
                      emitState(result_analysis::Error{failureText(result.failureOrEscaped())});
                      return;
                  }
                  // The report and the first tab are set before the state goes out, so a listener
                  // to ExamResultLoaded finds both in place. The current page is left as it was.
                  examResult.add(result.value());
                  currentTab.add(0);
                  emitState(result_analysis::ExamResultLoaded{result.value()});
              });
    });
    // m_feedback is the same action submitFeedback() asks about, which ties the check at the tap
    // to the request made here.
    onPress<result_analysis::SubmitFeedback>(m_feedback, [this](const result_analysis::SubmitFeedback &e) {
        emitState(result_analysis::Loading{});
        sendOnce(
            m_feedback,
            [&] {
                return m_submitQuizFeedback->call(QuizFeedbackBody{userId(), e.examId, e.feedback});
            },
            [this](const zen::Result<SubscribeResponse> &result) {
                if (!result.hasValue()) {
                    emitState(result_analysis::Error{failureText(result.failureOrEscaped())});
                    return;
                }
                // The dialog closes.
                holdBusy(m_feedback, ScreenStepMs);
                emitState(result_analysis::FeedbackSubmited{});
            });
    });
    on<result_analysis::CacheFile>(
        [this](const result_analysis::CacheFile &) { emitState(result_analysis::Loading{}); });
}

ResultAnalysisBloc::~ResultAnalysisBloc() = default;

// Only server and cache failures carry a message meant for the screen; other kinds get a fixed
// text, so their own message is not shown.
QString ResultAnalysisBloc::failureText(const Failure &failure)
{
    if (failure.kind() == Failure::Kind::Server || failure.kind() == Failure::Kind::Cache)
        return failure.message();
    return QStringLiteral("Unexpected error");
}

void ResultAnalysisBloc::loadExamResult(const QVariant &examId, const QVariant &resultId)
{
    add(result_analysis::LoadExamResult{idOrZero(examId), idOrZero(resultId)});
}

// True means only that the event was added. Whether the feedback was accepted comes later, as
// FeedbackSubmited or Error.
bool ResultAnalysisBloc::submitFeedback(const QString &examId, const QString &feedback)
{
    // A second tap while the first feedback is under way would send the text twice.
    if (feedback.isEmpty() || m_feedback.inFlight() || isClosed())
        return false;
    add(result_analysis::SubmitFeedback{examId, feedback});
    return true;
}

QVariantMap ResultAnalysisBloc::solutionAt(int index) const
{
    // The report and its explanation list can each be missing, so both are tested before the size
    // is read. With three explanations, 0 to 2 give a page, while -1 and 3 give an empty map.
    const auto &report = examResult.value();
    if (!report || !report->examExplanation || index < 0 || index >= report->examExplanation->size())
        return {};
    return rules::solutionPage(report->examExplanation->at(index));
}

std::optional<Result> ResultAnalysisBloc::firstResult() const
{
    const auto &report = examResult.value();
    if (!report || !report->result || report->result->isEmpty())
        return std::nullopt;
    // Returned as a copy, so it stays valid when a newer load replaces the report.
    return report->result->first();
}

bool ResultAnalysisBloc::hasResult() const
{
    return firstResult().has_value();
}

QVariantMap ResultAnalysisBloc::figures() const
{
    // Without a result the rule is given an empty optional, so it has to accept one.
    return rules::figures(firstResult());
}

QString ResultAnalysisBloc::examName() const
{
    const auto &report = examResult.value();
    return report ? report->examname.value_or(QString()) : QString();
}

QString ResultAnalysisBloc::videoUrl() const
{
    // The link is read from the report's exampdf field, whatever that name suggests.
    const auto &report = examResult.value();
    return report ? report->exampdf.value_or(QString()) : QString();
}

QString ResultAnalysisBloc::youtubeUrl() const
{
    const auto &report = examResult.value();
    return report ? report->youtubeUrl.value_or(QString()) : QString();
}

QVariantList ResultAnalysisBloc::analysisRows() const
{
    QVariantList rows;
    const auto &report = examResult.value();
    if (!report || !report->analysis)
        return rows;
    // One row per subject, in the report's order. The total is already text in the report, while
    // the other two are numbers and are converted, so QML gets strings for all of them. A missing
    // figure shows as "0" and a missing subject as "".
    for (const Analysis &a : *report->analysis)
        rows.append(QVariantMap{{QStringLiteral("subject"), a.subject.value_or(QString())},
                                {QStringLiteral("total"), a.totalQuestion.value_or(QStringLiteral("0"))},
                                {QStringLiteral("attempt"), QString::number(a.attemped.value_or(0))},
                                {QStringLiteral("correct"), QString::number(a.correct.value_or(0))}});
    return rows;
}

int ResultAnalysisBloc::explanationCount() const
{
    const auto &report = examResult.value();
    // This is the upper limit for solutionAt(): valid indexes run from 0 to one less than this
    // count.
    return report && report->examExplanation ? int(report->examExplanation->size()) : 0;
}

QString ResultAnalysisBloc::userId() const
{
    // Covers both nobody signed in and a user without an id, so a request always has an id to
    // send.
    return m_user && m_user->id ? *m_user->id : QStringLiteral("0");
}

QString ResultAnalysisBloc::userPhone() const
{
    return m_user ? m_user->phone.value_or(QString()) : QString();
}

void ResultAnalysisBloc::onClose()
{
    // These subjects end with the bloc; a subject added to the class needs its close here too.
    currentPage.close();
    currentTab.close();
    examResult.close();
}

} // namespace zen::series
