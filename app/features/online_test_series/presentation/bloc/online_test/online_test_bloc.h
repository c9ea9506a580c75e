#pragma once
// The engine of one attempt at a timed online test. It loads every question of the test at once,
// numbers them across the subjects (0 to N-1: subjects in the test's order, questions in their
// order), keeps each question's answer, progress and review mark, the shown question, the option
// language, the remaining-time text and the chosen report reason, sends question reports and, at the
// end, every answer in one submission. Nothing of an attempt is stored before the submission.
//
// A submission that got no verdict (a status other than 200, no connection, a time-out) may still
// have been stored. So the test's attempts, as the start-test list reads them, are read when the
// questions arrive (or, when they had not come by then, by the first "Finish Exam" before it sends);
// the next "Finish Exam" after such a submission first reads them again and, when they hold a new
// attempt, ends as an accepted submission with that attempt's result, never sending the answers
// twice. Otherwise it sends them again, as it does when the attempts could never be read (a test
// opened from no list). The service's refusal is a verdict: the next press just sends again.
//
// C++ views listen to the subjects, which publish their whole value on every change. QML reads the
// same values through properties, invokables by global index and the `questions` model, which tells
// a pager or a palette of any length about the one row that changed (see online_test_question_model).
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "core/usecases/usecase.h"
#include "features/auth/data/models/user_model.h"
#include "features/online_test_series/data/models/exam_page.body.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/report_question.body.h"
#include "features/online_test_series/data/models/subscribe.response.h"
#include "features/online_test_series/data/models/validate_exam.body.h"
#include "features/online_test_series/domain/entities/question_status.h"
#include "features/online_test_series/domain/rules/exam_index.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_event.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_question_model.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_state.h"
#include "features/online_test_series/presentation/bloc/start_test/test_attempts.h"

#include <QQmlEngine>
#include <QStringList>
#include <memory>
#include <optional>

namespace zen::series {

// Each question's progress, review mark and answer, by global index (entry i is question i).
using QuestionStatusMap = QList<QuestionStatus>;
using ReviewStatusMap = QList<ReviewStatus>;
using AnswerMap = QList<QList<QString>>;

// The review marks with the shown question's index: what the footer's "Review Later" is drawn from.
struct MarkedQuestionWithIndex {
    ReviewStatusMap reviews;
    int currentIndex = 0;
    bool operator==(const MarkedQuestionWithIndex &) const = default;
};

class OnlineTestBloc : public zen::BlocBase,
                       public zen::Bloc<OnlineTestBloc, online_test::OnlineTestEvent, online_test::OnlineTestState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

    // The subjects as QML sees them.
    Q_PROPERTY(int currentIndex READ currentIndexValue NOTIFY currentIndexChanged)
    Q_PROPERTY(QString language READ languageValue NOTIFY languageChanged)
    // MM:SS, written by the countdown; "" while it has none (hasTimeLeft false).
    Q_PROPERTY(QString timeLeft READ timeLeftValue WRITE setTimeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(bool hasTimeLeft READ hasTimeLeft NOTIFY timeLeftChanged)
    // The chosen reason code; undefined while none is chosen.
    Q_PROPERTY(QVariant reportType READ reportTypeValue NOTIFY reportTypeChanged)
    // The questions have arrived (examData has a value).
    Q_PROPERTY(bool examLoaded READ examLoaded NOTIFY examDataChanged)
    Q_PROPERTY(QStringList subjectNames READ subjectNames NOTIFY examDataChanged)
    // [{name, count}] in subject order.
    Q_PROPERTY(QVariantList subjectCounts READ subjectCountList NOTIFY examDataChanged)
    // The counts; all but the total are 0 while there is no status map.
    Q_PROPERTY(int totalQuestions READ getTotalQuestions NOTIFY examDataChanged)
    Q_PROPERTY(int attemptedQuestions READ getAttemptedQuestions NOTIFY questionStatusChanged)
    Q_PROPERTY(int notAttemptedQuestions READ getNotAttemptedQuestions NOTIFY questionStatusChanged)
    Q_PROPERTY(int notVisitedQuestions READ getNotVisitedQuestions NOTIFY questionStatusChanged)
    Q_PROPERTY(int visitedQuestions READ getVisitedQuestions NOTIFY questionStatusChanged)
    // Whether the shown question is marked for review (from markedQuestionWithIndex).
    Q_PROPERTY(bool currentMarked READ currentMarked NOTIFY markedQuestionWithIndexChanged)
    // The signed-in user read when the holder was made: the id every request sends ("0" for
    // nobody) and the phone number of the watermark ("" when none).
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString userPhone READ userPhone CONSTANT)
    // One row per question, by global index.
    Q_PROPERTY(zen::series::OnlineTestQuestionModel *questions READ questions CONSTANT)

public:
    enum class Kind { OnlineTestInitial, Loading, LoadedExamData, QuestionReported, ExamFinished, Error };
    Q_ENUM(Kind)
    // QuestionStatus and ReviewStatus as QML compares them (statusAt, reviewAt, saveAnswer).
    enum class Status { Answered, NotAnswered, NotVisited };
    Q_ENUM(Status)
    enum class Review { Marked, NotMarked };
    Q_ENUM(Review)
    // The palette's five colours of progress: a not-visited question keeps its colour when marked.
    enum class Progress {
        ProgressNotVisited,
        ProgressNotAnswered,
        ProgressAnswered,
        ProgressMarkedNotAnswered,
        ProgressMarkedAnswered
    };
    Q_ENUM(Progress)

    using ExamDataCall = UseCase<ExamSubjects, ExamPageBody>;
    using ReportCall = UseCase<SubscribeResponse, ReportQuestionBody>;
    using ValidateCall = UseCase<ValidateExamResponse, ValidateExamBody>;
    using AttemptsCall = UseCase<std::optional<ListedAttempts>, QString>;

    // `user` is the cached user, read once by whoever makes the holder. Without `attempts` a
    // submission without a verdict is sent again as it is.
    OnlineTestBloc(std::shared_ptr<ExamDataCall> getExamData, std::shared_ptr<ReportCall> reportExamQuestion,
                   std::shared_ptr<ValidateCall> validateExam, std::optional<auth::UserModel> user,
                   std::shared_ptr<AttemptsCall> attempts = nullptr, QObject *parent = nullptr);
    ~OnlineTestBloc() override;

    const std::optional<auth::UserModel> &user() const { return m_user; }
    ReplaySubject<std::optional<QString>> reportType;
    ReplaySubject<int> currentIndex;
    ReplaySubject<QString> language;
    ReplaySubject<QString> timeLeft;
    const QList<SubjectCount> &subjectCounts() const { return m_subjectCounts; }
    // Each question's id, "0" where it has none.
    const QList<QString> &questionIds() const { return m_questionIds; }
    ReplaySubject<QuestionStatusMap> questionStatus;
    ReplaySubject<ReviewStatusMap> reviewStatus;
    ReplaySubject<AnswerMap> answers;
    ReplaySubject<ExamSubjects> examData;

    // The review marks with the current index, once both have a value.
    std::optional<MarkedQuestionWithIndex> markedQuestionWithIndex() const;
    // Calls `listener` with the current pair (if there is one) and with every new one while
    // `context` lives.
    QMetaObject::Connection
    listenMarkedQuestionWithIndex(QObject *context, std::function<void(const MarkedQuestionWithIndex &)> listener);

    // The counts.
    Q_INVOKABLE int getTotalQuestions() const;
    Q_INVOKABLE int getAttemptedQuestions() const;
    Q_INVOKABLE int getNotAttemptedQuestions() const;
    Q_INVOKABLE int getNotVisitedQuestions() const;
    Q_INVOKABLE int getVisitedQuestions() const;

    // Events from QML.
    Q_INVOKABLE void loadExamData(const QString &examId) { add(online_test::LoadExamData{examId}); }
    Q_INVOKABLE void changePage(int index) { add(online_test::ChangePage{index}); }
    Q_INVOKABLE void toggleLanguage() { add(online_test::ToggleLanguage{}); }
    Q_INVOKABLE void chooseAnswer(int index, const QStringList &answer)
    {
        add(online_test::ChooseAnswer{index, answer});
    }
    // `status`: a Status value.
    Q_INVOKABLE void saveAnswer(int index, int status);
    Q_INVOKABLE void skipQuestion(int index) { add(online_test::SkipQuestion{index}); }
    Q_INVOKABLE void markForReviewQuestion(int index) { add(online_test::MarkForReviewQuestion{index}); }
    Q_INVOKABLE void unMarkForReviewQuestion(int index) { add(online_test::UnMarkForReviewQuestion{index}); }
    Q_INVOKABLE void changeReportType(const QString &code) { add(online_test::ChangeReportType{code}); }
    // The report dialog clears the reason on "Cancel" and after a successful report.
    Q_INVOKABLE void clearReportType()
    {
        if (!isClosed())
            reportType.add(std::nullopt);
    }
    Q_INVOKABLE void reportQuestion(const QString &examId, const QString &questionId)
    {
        add(online_test::ReportQuestion{examId, questionId});
    }
    Q_INVOKABLE void finishExam(const QString &examId) { add(online_test::FinishExam{examId}); }
    // The countdown writes on every frame, also while the page is leaving.
    void setTimeLeft(const QString &text)
    {
        if (!isClosed())
            timeLeft.add(text);
    }

    // Questions by global index. Outside 0..N-1 (and before a load): "" / 0 / -1 / an empty map.
    // question(): {id, subject, localIndex, number (index + 1), questionType, multiAnswer, rangeAnswer,
    // question, questionHindi, direction, directionHindi, questionMark, negativeMark,
    // options: [{letter "A".."F", option (0..5), text, textHindi}]} with only the options that exist.
    Q_INVOKABLE QVariantMap question(int index) const;
    Q_INVOKABLE QStringList answerAt(int index) const;
    // A Status / Review / Progress value; -1 without a map or outside 0..N-1.
    Q_INVOKABLE int statusAt(int index) const;
    Q_INVOKABLE int reviewAt(int index) const;
    Q_INVOKABLE int progressAt(int index) const;
    Q_INVOKABLE QString questionIdAt(int index) const;
    Q_INVOKABLE QString subjectOf(int index) const { return subjectByIndex(index, m_subjectCounts); }
    Q_INVOKABLE int localIndexOf(int index) const { return localIndex(index, m_subjectCounts); }
    // The answer list after a tap on option `letter`: the letter alone, or for a "MultiAnswer"
    // question with a choice the list with the letter taken out or added at the end.
    Q_INVOKABLE QStringList tappedAnswer(int index, const QString &letter) const;

    int currentIndexValue() const { return currentIndex.valueOr(0); }
    QString languageValue() const { return language.valueOr(QStringLiteral("ENG")); }
    QString timeLeftValue() const { return timeLeft.valueOr(QString()); }
    bool hasTimeLeft() const { return timeLeft.hasValue(); }
    QVariant reportTypeValue() const;
    bool examLoaded() const { return examData.hasValue(); }
    QStringList subjectNames() const;
    QVariantList subjectCountList() const;
    bool currentMarked() const;
    QString userId() const;
    QString userPhone() const;
    OnlineTestQuestionModel *questions() const { return m_model.get(); }

    // The question at a global index; null outside 0..N-1 or before a load.
    const QuestionData *questionData(int index) const;
    int questionCount() const { return int(m_questionIds.size()); }

Q_SIGNALS:
    void currentIndexChanged();
    void languageChanged();
    void timeLeftChanged();
    void reportTypeChanged();
    void examDataChanged();
    void questionStatusChanged();
    void reviewStatusChanged();
    void answersChanged();
    void markedQuestionWithIndexChanged();

protected:
    void onClose() override;

private:
    bool validIndex(int index) const { return index >= 0 && index < questionCount(); }
    void load(const online_test::LoadExamData &e);
    void applyLoaded(const ExamSubjects &subjects);
    void report(const online_test::ReportQuestion &e);
    void finish(const online_test::FinishExam &e);
    void takeBaseline(const QString &examId, quint64 load);
    // The submission's answer: accepted, refused (a verdict), or none.
    void submitted(const zen::Result<ValidateExamResponse> &result);
    void endAccepted(online_test::ExamFinished finished);
    QuizData submission() const;
    void announceMarked();
    // Failure to text: a server or cache failure's message, "Unexpected error" for anything else.
    static QString failureText(const Failure &failure);

    std::shared_ptr<ExamDataCall> m_getExamData;
    std::shared_ptr<ReportCall> m_reportExamQuestion;
    std::shared_ptr<ValidateCall> m_validateExam;
    std::shared_ptr<AttemptsCall> m_attempts;
    std::optional<auth::UserModel> m_user;
    QList<SubjectCount> m_subjectCounts;
    QList<QString> m_questionIds;
    // Where each global index lives: (subject, position) into examData.
    QList<QPair<int, int>> m_places;
    std::unique_ptr<OnlineTestQuestionModel> m_model;
    quint64 m_lastLoad = 0;
    OneTimeAction m_report;
    OneTimeAction m_submission;
    bool m_finished = false;
    // The test's attempts before anything was submitted (none until read, or when they can't be).
    std::optional<ListedAttempts> m_baseline;
    // A submission has been sent; the latest one got no verdict.
    bool m_sent = false;
    bool m_unanswered = false;
};

} // namespace zen::series
