/*
 * Runs an online test: loads the questions, keeps what the student does with them, sends reports
 * and submits the answers. A load flattens the subjects into parallel lists, so ids, places,
 * statuses, review marks and answers at one index belong to one question. The handlers that change
 * an entry check the index first, publish the changed list and then tell the model. A submission
 * goes out directly or after a read of the test's stored attempts, depending on the baseline and
 * on whether an earlier one ended without a verdict. Once an attempt is accepted, nothing more is
 * submitted.
 */
#include "online_test_bloc.h"

#include "core/log/log.h"

namespace zen::series {

namespace {

// Option index to letter: 0 is "A" and 5 is "F". question() looks letters up by what
// optionIndexes() returns, so those indexes must stay below OptionCount.
const char *const Letters[OptionCount] = {"A", "B", "C", "D", "E", "F"};

// A submission that first reads the test's attempts: against `baseline` after a submission
// without a verdict (a new attempt there means it was stored: nothing is sent; attempts that can't
// be read send nothing either), or, without one, to have them before anything is sent.
struct CheckedSubmission {
    zen::Result<std::optional<ListedAttempts>> attempts;
    std::optional<zen::Result<ValidateExamResponse>> submitted; // none: nothing was sent
};

// The parameters are taken by value because the coroutine outlives the call that starts it: its
// frame keeps both calls and the body alive across the awaits.
QCoro::Task<CheckedSubmission> attemptsThenSubmit(std::shared_ptr<OnlineTestBloc::AttemptsCall> attempts,
                                                  std::shared_ptr<OnlineTestBloc::ValidateCall> validate,
                                                  std::optional<ListedAttempts> baseline, ValidateExamBody body)
{
    CheckedSubmission out;
    out.attempts = co_await attempts->call(body.quizid);
    if (baseline) {
        if (!out.attempts.hasValue())
            co_return out;
        // A test the list no longer shows can't tell: its answers go again, as without a check.
        const std::optional<ListedAttempts> &now = out.attempts.value();
        if (now && baseline->storedSince(*now))
            co_return out;
    }
    // Reached without a baseline even when the read of the attempts failed, so that failure does
    // not hold back a first submission. The body is moved only here, after its quizid has served
    // the read.
    out.submitted = co_await validate->call(std::move(body));
    co_return out;
}

// Sets entry `index` of a subject's list and publishes the list again.
template <typename T, typename V>
void publishEntry(ReplaySubject<QList<T>> &subject, int index, V value)
{
    // The subject must hold a value and the index must be in range; the callers check both. The
    // change is made on a copy, and listeners hear of it through add().
    QList<T> next = *subject.value();
    next[index] = std::move(value);
    subject.add(std::move(next));
}

} // namespace

OnlineTestBloc::OnlineTestBloc(std::shared_ptr<ExamDataCall> getExamData,
                               std::shared_ptr<ReportCall> reportExamQuestion,
                               std::shared_ptr<ValidateCall> validateExam, std::optional<auth::UserModel> user,
                               std::shared_ptr<AttemptsCall> attempts, QObject *parent)
    : BlocBase(parent),
      Bloc(online_test::OnlineTestInitial{}),
      m_getExamData(std::move(getExamData)),
      m_reportExamQuestion(std::move(reportExamQuestion)),
      m_validateExam(std::move(validateExam)),
      m_attempts(std::move(attempts)),
      m_user(std::move(user)),
      m_model(std::make_unique<OnlineTestQuestionModel>(*this))
{
    // Without this the QML engine could take ownership of the model when it is handed to QML, and
    // delete it while the unique_ptr still holds it.
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    connect(&currentIndex, &SubjectSignals::changed, this, &OnlineTestBloc::currentIndexChanged);
    connect(&currentIndex, &SubjectSignals::changed, this, &OnlineTestBloc::announceMarked);
    connect(&language, &SubjectSignals::changed, this, &OnlineTestBloc::languageChanged);
    connect(&timeLeft, &SubjectSignals::changed, this, &OnlineTestBloc::timeLeftChanged);
    connect(&reportType, &SubjectSignals::changed, this, &OnlineTestBloc::reportTypeChanged);
    connect(&examData, &SubjectSignals::changed, this, &OnlineTestBloc::examDataChanged);
    connect(&questionStatus, &SubjectSignals::changed, this, &OnlineTestBloc::questionStatusChanged);
    connect(&reviewStatus, &SubjectSignals::changed, this, &OnlineTestBloc::reviewStatusChanged);
    connect(&reviewStatus, &SubjectSignals::changed, this, &OnlineTestBloc::announceMarked);
    connect(&answers, &SubjectSignals::changed, this, &OnlineTestBloc::answersChanged);
    // Only the page and the language have a value from the start. The question lists stay without
    // one until a load succeeds, which is why the handlers below test hasValue().
    currentIndex.add(0);
    language.add(QStringLiteral("ENG"));

    on<online_test::ChangePage>([this](const online_test::ChangePage &e) {
        // Only a page that exists; nothing before the questions have arrived.
        if (validIndex(e.index))
            currentIndex.add(e.index);
    });
    on<online_test::ToggleLanguage>([this](const online_test::ToggleLanguage &) {
        language.add(languageValue() == QLatin1String("ENG") ? QStringLiteral("HI") : QStringLiteral("ENG"));
    });
    on<online_test::ChooseAnswer>([this](const online_test::ChooseAnswer &e) {
        // Choosing does not make a question answered: only "Save & Next" does.
        if (!answers.hasValue() || !validIndex(e.index))
            return;
        // The list is published before the model is told, so a model that reads the entry back
        // finds the new answer.
        publishEntry(answers, e.index, e.answer);
        m_model->answerChanged(e.index);
    });
    on<online_test::SaveAnswer>([this](const online_test::SaveAnswer &e) {
        if (!questionStatus.hasValue() || !validIndex(e.index))
            return;
        // Only the status changes here; the answer itself was already stored by ChooseAnswer.
        publishEntry(questionStatus, e.index, e.status);
        m_model->statusChanged(e.index);
    });
    on<online_test::SkipQuestion>([this](const online_test::SkipQuestion &e) {
        if (!questionStatus.hasValue() || !validIndex(e.index))
            return;
        // Skipping an answered question leaves both its answer and its status alone.
        if (questionStatus.value()->at(e.index) == QuestionStatus::answered)
            return;
        // A choice that was not saved is dropped.
        publishEntry(answers, e.index, QList<QString>());
        m_model->answerChanged(e.index);
        publishEntry(questionStatus, e.index, QuestionStatus::notAnswered);
        m_model->statusChanged(e.index);
    });
    on<online_test::MarkForReviewQuestion>([this](const online_test::MarkForReviewQuestion &e) {
        if (!reviewStatus.hasValue() || !validIndex(e.index))
            return;
        // The review mark is kept apart from the status, so marking a question neither answers it
        // nor drops its answer.
        publishEntry(reviewStatus, e.index, ReviewStatus::marked);
        m_model->reviewChanged(e.index);
    });
    on<online_test::UnMarkForReviewQuestion>([this](const online_test::UnMarkForReviewQuestion &e) {
        if (!reviewStatus.hasValue() || !validIndex(e.index))
            return;
        publishEntry(reviewStatus, e.index, ReviewStatus::notMarked);
        m_model->reviewChanged(e.index);
    });
    on<online_test::ChangeReportType>([this](const online_test::ChangeReportType &e) { reportType.add(e.code); });
    on<online_test::ReportQuestion>([this](const online_test::ReportQuestion &e) { report(e); });
    on<online_test::LoadExamData>([this](const online_test::LoadExamData &e) { load(e); });
    on<online_test::FinishExam>([this](const online_test::FinishExam &e) { finish(e); });
}

// Defined where the model's type is complete, which the unique_ptr needs to delete it.
OnlineTestBloc::~OnlineTestBloc() = default;

// Server and cache failures carry a text that can be shown; other kinds get one general message.
QString OnlineTestBloc::failureText(const Failure &failure)
{
    if (failure.kind() == Failure::Kind::Server || failure.kind() == Failure::Kind::Cache)
        return failure.message();
    return QStringLiteral("Unexpected error");
}

QString OnlineTestBloc::userId() const
{
    return m_user && m_user->id ? *m_user->id : QStringLiteral("0");
}

QString OnlineTestBloc::userPhone() const
{
    return m_user ? m_user->phone.value_or(QString()) : QString();
}

void OnlineTestBloc::load(const online_test::LoadExamData &e)
{
    emitState(online_test::Loading{});
    // Numbers the loads. The answer's handler and the baseline read compare their number with the
    // latest and drop out when a newer load has begun.
    const quint64 id = ++m_lastLoad;
    await(m_getExamData->call(ExamPageBody{e.examId, userId()}),
          [this, id, examId = e.examId](const zen::Result<ExamSubjects> &result) {
              if (id != m_lastLoad)
                  return; // a newer load replaced this one
              if (!result.hasValue()) {
                  emitState(online_test::Error{failureText(result.failureOrEscaped())});
                  return;
              }
              applyLoaded(result.value());
              emitState(online_test::LoadedExamData{});
              // Started after the questions are announced, so the test does not wait for the
              // attempts and a failure to read them does not turn into an error state.
              takeBaseline(examId, id);
          });
}

void OnlineTestBloc::takeBaseline(const QString &examId, quint64 load)
{
    // Cleared first, so the attempts of an earlier load are not compared with this test's. Without
    // an attempts call there is no baseline, and submissions go out unchecked.
    m_baseline.reset();
    if (!m_attempts)
        return;
    await(m_attempts->call(examId), [this, load](const zen::Result<std::optional<ListedAttempts>> &result) {
        // Read after a submission went out, the attempts might hold this very attempt.
        if (load != m_lastLoad || m_sent)
            return;
        if (result.hasValue() && result.value())
            m_baseline = *result.value();
        else
            qCWarning(lcState) << "OnlineTestBloc: the test's attempts could not be read as it began;"
                               << "a submission without a verdict will be sent again unchecked";
    });
}

// Builds the new lists aside and then replaces the old ones together, which resets every answer,
// status and review mark. The order of subjects and of questions within them sets the running
// index.
void OnlineTestBloc::applyLoaded(const ExamSubjects &subjects)
{
    QList<SubjectCount> counts;
    QList<QString> ids;
    QList<QPair<int, int>> places;
    QuestionStatusMap status;
    ReviewStatusMap review;
    AnswerMap answerMap;
    const int total = subjects.totalQuestions();
    ids.reserve(total);
    places.reserve(total);
    status.reserve(total);
    review.reserve(total);
    answerMap.reserve(total);

    int offset = 0;
    const QList<ExamSubjects::Entry> &entries = subjects.entries();
    for (int i = 0; i < entries.size(); ++i) {
        const QList<QuestionData> &questions = entries[i].questions.data;
        counts.push_back({entries[i].name, int(questions.size())});
        if (i >= 1)
            offset += counts[i - 1].count;
        for (int d = 0; d < questions.size(); ++d) {
            // Indexes run on from subject to subject, so each one is new here.
            status.push_back(i == 0 && d == 0 ? QuestionStatus::notAnswered : QuestionStatus::notVisited);
            answerMap.push_back({});
            review.push_back(ReviewStatus::notMarked);
            // A question without an id still gets an entry, "0", as a gap would shift the ids of
            // the questions after it.
            ids.push_back(questions[d].id.value_or(QStringLiteral("0")));
            // Leads from the running index back to subject and position. With subjects of 3 and 2
            // questions, indexes 0 to 2 give {0, 0} to {0, 2}, and index 3 gives {1, 0}.
            places.push_back({i, d});
        }
    }
    // Set before the subjects publish, so a listener that looks up an id or a place during a
    // publish finds the new lists.
    m_subjectCounts = std::move(counts);
    m_questionIds = std::move(ids);
    m_places = std::move(places);

    questionStatus.add(std::move(status));
    reviewStatus.add(std::move(review));
    answers.add(std::move(answerMap));
    examData.add(subjects);
    // Last, when the lists and the exam data all describe the same questions.
    m_model->reload();
}

void OnlineTestBloc::report(const online_test::ReportQuestion &e)
{
    // Two levels can be empty: the subject before any type was set, and the type itself when it
    // was set to none.
    if (!reportType.hasValue() || !*reportType.value())
        return; // no reason chosen: nothing is sent
    if (m_report.inFlight())
        return; // one report at a time
    emitState(online_test::Loading{});
    ReportQuestionBody body{e.examId, userId(), e.questionId, reportType.value()->value_or(QString())};
    // The first function holds the body by reference, so it has to run before report() returns.
    // The result's handler captures only this.
    sendOnce(
        m_report, [&] { return m_reportExamQuestion->call(std::move(body)); },
        [this](const zen::Result<SubscribeResponse> &result) {
            if (!result.hasValue()) {
                emitState(online_test::Error{failureText(result.failureOrEscaped())});
                return;
            }
            // The dialog closes.
            holdBusy(m_report, ScreenStepMs);
            emitState(online_test::QuestionReported{
                result.value().message.value_or(QStringLiteral("Question reported successfully!"))});
        });
}

// Pairs ids and answers by index, up to the shorter list. A question for which fromAnswer() gives
// nothing is left out, so positions in the result need not match question indexes.
QuizData OnlineTestBloc::submission() const
{
    QuizData quiz;
    if (!answers.hasValue())
        return quiz;
    const AnswerMap &all = *answers.value();
    for (int g = 0; g < m_questionIds.size() && g < all.size(); ++g)
        if (auto answer = AnswerData::fromAnswer(m_questionIds[g], all[g]))
            quiz.data.push_back(std::move(*answer));
    return quiz;
}

void OnlineTestBloc::finish(const online_test::FinishExam &e)
{
    // One submission at a time, and none once the attempt is accepted; after a failure the student
    // may try again.
    if (m_submission.inFlight() || m_finished)
        return;
    emitState(online_test::Loading{});
    // The answers as they are now: a change while the submission is under way is not part of it.
    ValidateExamBody body{submission(), e.examId, userId()};
    // Read before m_sent is set. Setting m_sent before anything is sent also makes takeBaseline()
    // drop a read that is still under way.
    const bool first = !m_sent;
    m_sent = true;
    // The first submission needs the attempts as they were before it (read now when they did not
    // arrive with the questions); after one without a verdict the service may have stored it.
    const bool check = m_attempts && ((first && !m_baseline) || (m_unanswered && m_baseline));
    // With an attempts call, a first submission goes directly if the baseline is there, and
    // otherwise reads the attempts first. A retry is checked only if the last one ended without a
    // verdict and a baseline exists; after a refusal, or with no baseline, it goes directly.
    if (!check) {
        sendOnce(
            m_submission, [&] { return m_validateExam->call(std::move(body)); },
            [this](const zen::Result<ValidateExamResponse> &result) { submitted(result); });
        return;
    }
    // None tells attemptsThenSubmit() to send whatever the read gives. The handler keeps its own
    // copy, so it judges the answer by the baseline the check used, even if a new load has reset
    // m_baseline meanwhile.
    const std::optional<ListedAttempts> baseline = first ? std::nullopt : m_baseline;
    sendOnce(
        m_submission, [&] { return attemptsThenSubmit(m_attempts, m_validateExam, baseline, std::move(body)); },
        [this, baseline](const CheckedSubmission &r) {
            if (!baseline) {
                // These attempts were read before the answers went out, so they can serve as the
                // baseline of a later retry.
                if (r.attempts.hasValue() && r.attempts.value())
                    m_baseline = *r.attempts.value();
                // Without a baseline the coroutine has no early return, so `submitted` is set
                // here.
                submitted(*r.submitted);
                return;
            }
            // Nothing was sent. m_unanswered stays true, so the next try checks the attempts
            // again.
            if (!r.attempts.hasValue()) {
                emitState(online_test::Error{failureText(r.attempts.failureOrEscaped())});
                return;
            }
            // The answers went out again because no new attempt was stored, or because the list no
            // longer shows the test.
            if (r.submitted) {
                submitted(*r.submitted);
                return;
            }
            qCInfo(lcState) << "OnlineTestBloc: the attempt was stored without a verdict; not sent again";
            // Here the read succeeded and nothing was sent, which happens only when the list held
            // the test and a new attempt in it. Both values can therefore be dereferenced.
            endAccepted(online_test::ExamFinished{{}, baseline->newestResultSince(*r.attempts.value())});
        });
}

void OnlineTestBloc::submitted(const zen::Result<ValidateExamResponse> &result)
{
    if (result.hasValue()) {
        endAccepted(online_test::ExamFinished::of(result.value()));
        return;
    }
    // The service's refusal is a verdict (nothing stored); anything else may have been stored.
    m_unanswered = !(result.isFailure() && result.failure().isRefusal());
    // m_finished is still false, so the student can finish again; the flag just set decides
    // whether that retry may need a check.
    emitState(online_test::Error{failureText(result.failureOrEscaped())});
}

void OnlineTestBloc::endAccepted(online_test::ExamFinished finished)
{
    // Set before the state goes out, so a listener that asks to finish again is turned away.
    m_finished = true;
    m_unanswered = false;
    // The screen leaves for the result.
    holdBusy(m_submission);
    emitState(std::move(finished));
}

// None until a load has published the review marks, although the page has a value from the start.
std::optional<MarkedQuestionWithIndex> OnlineTestBloc::markedQuestionWithIndex() const
{
    if (!reviewStatus.hasValue() || !currentIndex.hasValue())
        return std::nullopt;
    return MarkedQuestionWithIndex{*reviewStatus.value(), *currentIndex.value()};
}

// Calls the listener at once with the current pair, if there is one, and then after each change of
// page or review mark. A listener added before the questions arrive gets its first call when the
// load publishes the marks. The connection ends with `context`.
QMetaObject::Connection
OnlineTestBloc::listenMarkedQuestionWithIndex(QObject *context,
                                              std::function<void(const MarkedQuestionWithIndex &)> listener)
{
    if (const auto pair = markedQuestionWithIndex())
        listener(*pair);
    return connect(this, &OnlineTestBloc::markedQuestionWithIndexChanged, context, [this, listener] {
        if (const auto pair = markedQuestionWithIndex())
            listener(*pair);
    });
}

// Connected to both subjects, and silent while one has no value: the page set in the constructor
// announces nothing.
void OnlineTestBloc::announceMarked()
{
    if (reviewStatus.hasValue() && currentIndex.hasValue())
        Q_EMIT markedQuestionWithIndexChanged();
}

// False as well when there is no such question, since reviewAt() then gives -1.
bool OnlineTestBloc::currentMarked() const
{
    return reviewAt(currentIndexValue()) == int(Review::Marked);
}

int OnlineTestBloc::getTotalQuestions() const
{
    return totalQuestions(m_subjectCounts);
}

int OnlineTestBloc::getAttemptedQuestions() const
{
    return questionStatus.hasValue() ? int(questionStatus.value()->count(QuestionStatus::answered)) : 0;
}

// Counts questions that were visited and have no saved answer, not those still unvisited.
int OnlineTestBloc::getNotAttemptedQuestions() const
{
    return questionStatus.hasValue() ? int(questionStatus.value()->count(QuestionStatus::notAnswered)) : 0;
}

int OnlineTestBloc::getNotVisitedQuestions() const
{
    return questionStatus.hasValue() ? int(questionStatus.value()->count(QuestionStatus::notVisited)) : 0;
}

// Just after a load of 5 questions this is 1: none is answered, the first counts as not answered
// and the other 4 as not visited.
int OnlineTestBloc::getVisitedQuestions() const
{
    return getAttemptedQuestions() + getNotAttemptedQuestions();
}

// Takes the status as a number and turns it into an event. A number outside the three statuses
// passes the switch, is logged and changes nothing.
void OnlineTestBloc::saveAnswer(int index, int status)
{
    switch (Status(status)) {
    case Status::Answered:
        add(online_test::SaveAnswer{index, QuestionStatus::answered});
        return;
    case Status::NotAnswered:
        add(online_test::SaveAnswer{index, QuestionStatus::notAnswered});
        return;
    case Status::NotVisited:
        add(online_test::SaveAnswer{index, QuestionStatus::notVisited});
        return;
    }
    qCWarning(lcState) << "saveAnswer: no such status" << status;
}

// The pointer leads into the value held by examData, so use it at once and don't keep it across a
// load. Null means no such question or no data yet.
const QuestionData *OnlineTestBloc::questionData(int index) const
{
    if (!validIndex(index) || !examData.hasValue())
        return nullptr;
    const auto [subject, position] = m_places[index];
    return &examData.value()->entries()[subject].questions.data[position];
}

// Gives an empty map when there is no such question. The map holds the texts of both languages, so
// it does not depend on the selected one.
QVariantMap OnlineTestBloc::question(int index) const
{
    const QuestionData *q = questionData(index);
    if (!q)
        return {};
    const auto text = [](const std::optional<QString> &t) { return t.value_or(QString()); };
    QVariantList options;
    // The letter follows the option's own index, not its place in the list: if only options 0 and
    // 2 are present, they show as "A" and "C".
    for (const int o : q->optionIndexes())
        options.push_back(QVariantMap{{QStringLiteral("letter"), QString::fromLatin1(Letters[o])},
                                      {QStringLiteral("option"), o},
                                      {QStringLiteral("text"), q->optionText(o, false)},
                                      {QStringLiteral("textHindi"), q->optionText(o, true)}});
    // "number" counts from 1 over the whole test, while "localIndex" is the place within the
    // subject. A mark that is missing becomes an invalid QVariant, which keeps it apart from a
    // mark of 0.
    return {{QStringLiteral("id"), m_questionIds[index]},
            {QStringLiteral("subject"), subjectOf(index)},
            {QStringLiteral("localIndex"), localIndexOf(index)},
            {QStringLiteral("number"), index + 1},
            {QStringLiteral("questionType"), text(q->questiontype)},
            {QStringLiteral("multiAnswer"), q->isMultiAnswer()},
            {QStringLiteral("rangeAnswer"), q->isRangeAnswer()},
            {QStringLiteral("question"), text(q->question)},
            {QStringLiteral("questionHindi"), text(q->questionHindi)},
            {QStringLiteral("direction"), text(q->direction)},
            {QStringLiteral("directionHindi"), text(q->directionHindi)},
            {QStringLiteral("questionMark"), q->questionMark ? QVariant(*q->questionMark) : QVariant()},
            {QStringLiteral("negativeMark"), q->negativeMark ? QVariant(*q->negativeMark) : QVariant()},
            {QStringLiteral("options"), options}};
}

// An empty list stands both for a question without an answer and for an index that does not exist.
QStringList OnlineTestBloc::answerAt(int index) const
{
    if (!answers.hasValue() || !validIndex(index))
        return {};
    return answers.value()->at(index);
}

// Translates case by case, so the numbers given out don't depend on how QuestionStatus is
// numbered; -1 means no such question or nothing loaded.
int OnlineTestBloc::statusAt(int index) const
{
    if (!questionStatus.hasValue() || !validIndex(index))
        return -1;
    switch (questionStatus.value()->at(index)) {
    case QuestionStatus::answered:
        return int(Status::Answered);
    case QuestionStatus::notAnswered:
        return int(Status::NotAnswered);
    case QuestionStatus::notVisited:
        return int(Status::NotVisited);
    }
    return -1;
}

int OnlineTestBloc::reviewAt(int index) const
{
    if (!reviewStatus.hasValue() || !validIndex(index))
        return -1;
    return int(reviewStatus.value()->at(index) == ReviewStatus::marked ? Review::Marked : Review::NotMarked);
}

// Joins status and review mark into one value. An answered question gives ProgressAnswered, or
// ProgressMarkedAnswered once marked. One not yet visited gives ProgressNotVisited even when it is
// marked.
int OnlineTestBloc::progressAt(int index) const
{
    const int status = statusAt(index);
    if (status < 0)
        return -1;
    const bool marked = reviewAt(index) == int(Review::Marked);
    switch (Status(status)) {
    case Status::NotVisited:
        return int(Progress::ProgressNotVisited);
    case Status::NotAnswered:
        return int(marked ? Progress::ProgressMarkedNotAnswered : Progress::ProgressNotAnswered);
    case Status::Answered:
        return int(marked ? Progress::ProgressMarkedAnswered : Progress::ProgressAnswered);
    }
    return -1;
}

QString OnlineTestBloc::questionIdAt(int index) const
{
    return validIndex(index) ? m_questionIds[index] : QString();
}

// Works out the answer after a tap without storing it; ChooseAnswer does that. With several
// answers allowed, "A", "C" and a tap on "C" leave "A", while a tap on "B" gives "A", "C", "B" in
// the order of the taps. Otherwise the tapped letter replaces the old one, and tapping the same
// letter again keeps it.
QStringList OnlineTestBloc::tappedAnswer(int index, const QString &letter) const
{
    QStringList now = answerAt(index);
    if (now.isEmpty())
        return {letter};
    const QuestionData *q = questionData(index);
    if (!q || !q->isMultiAnswer())
        return {letter};
    if (now.contains(letter))
        now.removeAll(letter);
    else
        now.push_back(letter);
    return now;
}

// An invalid QVariant stands for no reason chosen, whether none was ever set or it was set to
// none.
QVariant OnlineTestBloc::reportTypeValue() const
{
    if (!reportType.hasValue() || !*reportType.value())
        return {};
    return **reportType.value();
}

QStringList OnlineTestBloc::subjectNames() const
{
    QStringList out;
    for (const SubjectCount &c : m_subjectCounts)
        out.push_back(c.name);
    return out;
}

// One map per subject, in the order of the running index, so adding up the counts before a subject
// gives the index of its first question.
QVariantList OnlineTestBloc::subjectCountList() const
{
    QVariantList out;
    for (const SubjectCount &c : m_subjectCounts)
        out.push_back(QVariantMap{{QStringLiteral("name"), c.name}, {QStringLiteral("count"), c.count}});
    return out;
}

// Closes each subject the constructor connects; a subject added there has to be closed here too.
void OnlineTestBloc::onClose()
{
    reportType.close();
    currentIndex.close();
    language.close();
    timeLeft.close();
    questionStatus.close();
    reviewStatus.close();
    answers.close();
    examData.close();
}

} // namespace zen::series
