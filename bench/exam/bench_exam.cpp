// The two large payloads of an online test and the engine's answer to one tap:
//  - "exampage" with 1,000 questions in English and Hindi over three subjects (about 4 MB), from
//    the reply's bytes to the subjects and their question records, and on to the attempt engine's
//    LoadedExamData (numbering, the status, review and answer maps, the question model), against a
//    plain nlohmann::ordered_json parse of the same bytes (the type the core decodes into);
//  - the submission body of 1,000 answers (the compact "quizarray" text and the form map), from the
//    records and from the engine's answer map, against a plain dump() of the same answers as an
//    ordered_json array;
//  - one ChooseAnswer on a loaded 1,000-question attempt with its publish: the answer map published
//    again and a pager and a palette in QML (over the engine's question model) brought up to date.
// The budget of each payload is 2x its plain counterpart and of a ChooseAnswer 1 ms; the ratios and
// the time are printed after the runs and the exit code is 2 when one is over.
#include "core/json/json.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/validate_exam.body.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>

namespace {

// Both the reply and the answer list are sized by this, and the engine benchmarks reject an
// attempt that holds any other number. The minimum text length in BM_SubmissionFromTheEngine
// assumes 1,000, so it has to move with this value.
constexpr int QuestionCount = 1000;
const char *const SubjectNames[] = {"Reasoning", "Mathematics", "English"};

std::string repeat(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Builds the reply once, at the first call, and hands out the same string from then on, so every
// benchmark works on identical bytes and the printed size is the size measured.
const std::string &examPageBytes()
{
    static const std::string bytes = [] {
        using J = nlohmann::ordered_json;
        J reply = J::object();
        reply["Success"] = true;
        reply["Message"] = "Questions found";
        reply["subjects"] = J::array({SubjectNames[0], SubjectNames[1], SubjectNames[2]});
        // Rounds up so that three lists can hold all the questions: 1002 / 3 gives 334, and the
        // check on n in the inner loop cuts the last list short, for 334, 334 and 332.
        const int perSubject = (QuestionCount + 2) / 3;
        int n = 0;
        for (int s = 0; s < 3; ++s) {
            J list = J::array();
            for (int i = 0; i < perSubject && n < QuestionCount; ++i, ++n) {
                const std::string num = std::to_string(n + 1);
                J q = J::object();
                q["id"] = std::to_string(100000 + n);
                q["direction"] = nullptr;
                // The type follows n % 3, and answers() uses the same remainder to give question n
                // an answer of the matching form. Change the two together.
                q["questiontype"] = n % 3 == 0 ? "" : n % 3 == 1 ? "MultiAnswer" : "RangeAnswer";
                // The quotation marks force escapes into the JSON string, so a decoder cannot just
                // copy the text through; the &amp; entity is plain text to JSON.
                q["question"] = "<p>Question " + num + ": " +
                                repeat("read the statements about the sequence and choose what follows. ", 9) +
                                "\"quoted\" &amp; done.</p>";
                for (int o = 1; o <= 6; ++o)
                    q["answer" + std::to_string(o)] =
                        "<p>Option " + std::to_string(o) + " of " + num + ": " + repeat("the next term ", 5) + "</p>";
                q["direction_hindi"] = nullptr;
                q["question_hindi"] =
                    "<p>प्रश्न " + num + ": " + repeat("अनुक्रम के कथन पढ़िए और आगे क्या आता है चुनिए। ", 9) + "</p>";
                for (int o = 1; o <= 6; ++o)
                    q["answer" + std::to_string(o) + "_hindi"] =
                        "<p>विकल्प " + std::to_string(o) + ": " + repeat("अगला पद ", 9) + num + "</p>";
                q["question_mark"] = "2.00";
                q["negative_mark"] = "0.50";
                list.push_back(std::move(q));
            }
            // The middle subject is an object with its list under "data", the other two are bare
            // arrays. A decoder that misses the wrapped form finds 666 questions instead of 1,000,
            // and the count check in BM_ExamPageDecode reports it.
            if (s == 1)
                reply[SubjectNames[s]] = J{{"data", std::move(list)}};
            else
                reply[SubjectNames[s]] = std::move(list);
        }
        return reply.dump();
    }();
    return bytes;
}

// Entry n belongs to question n of the reply: its qId is the number that the reply carries as the
// string "id". The position also serves as the question index given to chooseAnswer. Built once,
// like the reply.
const QList<zen::series::AnswerData> &answers()
{
    static const QList<zen::series::AnswerData> list = [] {
        QList<zen::series::AnswerData> out;
        for (int n = 0; n < QuestionCount; ++n) {
            // One letter, three letters joined by commas, or a free value. The last mixes ASCII
            // with Devanagari digits, so its UTF-8 form is longer than its QString, and it has no
            // comma, so splitting at commas keeps it whole.
            QString answer = n % 3 == 0   ? QStringLiteral("B")
                             : n % 3 == 1 ? QStringLiteral("C,A,F")
                                          : QString::fromUtf8("12.5 + & १२");
            out.push_back({100000 + n, answer});
        }
        return out;
    }();
    return list;
}

// The parsed tree is local to the loop body, so freeing it counts in the time as well as building
// it. BM_ExamPageDecode likewise frees its root and records inside the loop.
void BM_ExamPagePlainParse(benchmark::State &state)
{
    const std::string &bytes = examPageBytes();
    for (auto _ : state) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(bytes);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ExamPageDecode(benchmark::State &state)
{
    // Converted ahead of the loop, so the copy into a QByteArray stays out of the decode time.
    const QByteArray bytes = QByteArray::fromStdString(examPageBytes());
    for (auto _ : state) {
        const zen::Json root = zen::parseJsonObject(bytes);
        zen::series::ExamSubjects subjects = zen::series::ExamSubjects::fromAnswer(root);
        if (subjects.totalQuestions() != QuestionCount)
            state.SkipWithError("wrong question count");
        benchmark::DoNotOptimize(subjects);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Builds the array once and times the writing of the text alone, which makes this the strictest
// baseline for the submission: BM_SubmissionBody also pays for making the body in each iteration.
void BM_SubmissionPlainDump(benchmark::State &state)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &a : answers())
        list.push_back({{"qId", a.qId}, {"cAnswer", a.cAnswer.toStdString()}});
    for (auto _ : state) {
        std::string text = list.dump();
        benchmark::DoNotOptimize(text);
    }
}

void BM_SubmissionBody(benchmark::State &state)
{
    const zen::series::QuizData quiz{answers()};
    for (auto _ : state) {
        zen::Json body = zen::series::ValidateExamBody{quiz, QStringLiteral("9003"), QStringLiteral("1001")}.toJson();
        benchmark::DoNotOptimize(body);
    }
}

namespace ts = zen::series;

// The questions as the data source gives them: decoded from the bytes at each call.
class DecodingExamData : public zen::UseCase<ts::ExamSubjects, ts::ExamPageBody> {
public:
    explicit DecodingExamData(QByteArray bytes) : m_bytes(std::move(bytes)) { }
    // A QCoro task starts running as soon as it is called and this one never suspends, so parsing
    // and decoding happen inside the call, on the caller's time, and m_bytes is not needed by the
    // task afterwards.
    QCoro::Task<zen::Result<ts::ExamSubjects>> call(ts::ExamPageBody) override
    {
        co_return zen::Result(ts::ExamSubjects::fromAnswer(zen::parseJsonObject(m_bytes)));
    }

private:
    QByteArray m_bytes;
};

// Fills the engine's place for reporting a question; no benchmark here reports one, and a call
// would get a failure.
class NoReport : public zen::UseCase<ts::SubscribeResponse, ts::ReportQuestionBody> {
public:
    QCoro::Task<zen::Result<ts::SubscribeResponse>> call(ts::ReportQuestionBody) override
    {
        co_return zen::Result<ts::SubscribeResponse>(zen::ServerFailure(QStringLiteral("not here")));
    }
};

// Writes the form as the data source would and declines, so that the engine lets the student
// finish again.
class FormWritingValidate : public zen::UseCase<ts::ValidateExamResponse, ts::ValidateExamBody> {
public:
    QCoro::Task<zen::Result<ts::ValidateExamResponse>> call(ts::ValidateExamBody body) override
    {
        form = body.toJson();
        co_return zen::Result<ts::ValidateExamResponse>(zen::ServerFailure(QStringLiteral("again")));
    }
    // The form of the latest call, overwritten by each one. BM_SubmissionFromTheEngine keeps its
    // own pointer to the use case to read it.
    zen::Json form;
};

// Each call copies the whole reply into a new QByteArray, which counts in the time when the engine
// is made inside a timed loop. Pass a validate use case to read the submitted form later; without
// one the engine gets its own.
std::unique_ptr<ts::OnlineTestBloc> engine(std::shared_ptr<FormWritingValidate> validate = nullptr)
{
    return std::make_unique<ts::OnlineTestBloc>(
        std::make_shared<DecodingExamData>(QByteArray::fromStdString(examPageBytes())), std::make_shared<NoReport>(),
        validate ? validate : std::make_shared<FormWritingValidate>(), std::nullopt);
}

// Runs the event loop until the engine reports the loaded state, at most 100 passes so that a
// failed load ends instead of hanging. An engine that is already loaded needs no pass. The
// question count is checked too, so a partly decoded reply does not pass as loaded.
bool loaded(ts::OnlineTestBloc &bloc)
{
    for (int i = 0; i < 100 && bloc.stateKind() != ts::OnlineTestBloc::Kind::LoadedExamData; ++i)
        QCoreApplication::processEvents();
    return bloc.stateKind() == ts::OnlineTestBloc::Kind::LoadedExamData && bloc.getTotalQuestions() == QuestionCount;
}

void BM_ExamPageToLoadedExamData(benchmark::State &state)
{
    for (auto _ : state) {
        auto bloc = engine();
        bloc->loadExamData(QStringLiteral("9003"));
        if (!loaded(*bloc))
            state.SkipWithError("not loaded");
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the loop body, the
        // release of 1,000 questions would be timed.
        bloc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(examPageBytes().size()));
}

// Loading and answering come before the loop, so an iteration holds finishExam alone: collecting
// the answers from the engine's map and everything else on the way to the use case.
void BM_SubmissionFromTheEngine(benchmark::State &state)
{
    auto validate = std::make_shared<FormWritingValidate>();
    auto bloc = engine(validate);
    bloc->loadExamData(QStringLiteral("9003"));
    if (!loaded(*bloc)) {
        state.SkipWithError("not loaded");
        return;
    }
    // g counts through the whole exam, not within a subject. "C,A,F" becomes a list of three
    // letters, "B" a list of one.
    for (int g = 0; g < QuestionCount; ++g)
        bloc->chooseAnswer(g, answers()[g].cAnswer.split(QLatin1Char(',')));
    for (auto _ : state) {
        bloc->finishExam(QStringLiteral("9003"));
        benchmark::DoNotOptimize(validate->form);
    }
    // Guards against timing an almost empty submission. The limit is 20 characters an answer,
    // while the plain record of question 100000 with answer "B" already takes 28.
    if (validate->form["quizarray"].get_ref<const std::string &>().size() < 20000)
        state.SkipWithError("short submission");
}

// A pager (one question page in view) and a palette (a grid of numbers) over the question model,
// as the test screen shows them.
const char *const AttemptViews = R"(
import QtQuick
Item {
    width: 480; height: 800
    ListView {
        id: pager
        width: parent.width; height: 400
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        interactive: false
        model: questions
        delegate: Column {
            required property int number
            required property var answer
            required property var question
            width: pager.width; height: pager.height
            Text { text: number + ". " + question.question; width: parent.width; wrapMode: Text.Wrap }
            Repeater {
                model: question.options
                Rectangle {
                    required property var modelData
                    width: pager.width; height: 30
                    color: answer.indexOf(modelData.letter) >= 0 ? "#EEBF6C" : "#F9F9F9"
                    Text { text: modelData.letter + " " + modelData.text }
                }
            }
        }
    }
    GridView {
        y: 400; width: parent.width; height: 400
        cellWidth: width / 4; cellHeight: 40
        model: questions
        delegate: Rectangle {
            required property int number
            required property int progress
            width: 100; height: 36
            color: ["#D0E4FF", "#BA1A1A", "#1BB75D", "#FFA2E5", "#FFFF00"][Math.max(0, progress)]
            Text { anchors.centerIn: parent; text: number }
        }
    }
}
)";

// Times chooseAnswer with whatever its signals update directly in the views. The loop runs no
// events, so work put off to the event loop, such as drawing a frame, is not counted.
void BM_ChooseAnswer(benchmark::State &state)
{
    auto bloc = engine();
    bloc->loadExamData(QStringLiteral("9003"));
    if (!loaded(*bloc)) {
        state.SkipWithError("not loaded");
        return;
    }
    // Declared after the bloc so that it is destroyed before it: the views read the bloc's
    // question model for as long as they exist.
    QQmlEngine qml;
    // Set before create(), because the views' bindings look up "questions" while they are being
    // built.
    qml.rootContext()->setContextProperty(QStringLiteral("questions"), bloc->questions());
    QQmlComponent component(&qml);
    component.setData(AttemptViews, QUrl(QStringLiteral("file:///attempt_views.qml")));
    // create() returns null when the QML has an error, which leads to the else branch below and
    // its error text. This pointer keeps ownership; setParentItem only places the item in the
    // window's scene.
    std::unique_ptr<QObject> root(component.create());
    QQuickWindow window;
    if (auto *item = qobject_cast<QQuickItem *>(root.get())) {
        item->setParentItem(window.contentItem());
        window.resize(480, 800);
        window.show();
    } else {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // Lets the window show and the views lay out their delegates first, so that the loop measures
    // updates of existing items and not their creation.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    int published = 0;
    // Connected after loading, so only the publishes of the timed taps are counted.
    QObject::connect(&bloc->answers, &zen::SubjectSignals::changed, [&] { ++published; });
    bool flip = false;
    const QStringList a{QStringLiteral("A")}, b{QStringLiteral("C"), QStringLiteral("A")};
    for (auto _ : state) {
        // Question 0 is in view in both the pager and the palette, so its delegates exist to be
        // updated. The choice alternates between C with A and A alone, starting with the pair, so
        // no tap repeats the answer before it and none can be skipped as unchanged.
        bloc->chooseAnswer(0, flip ? a : b);
        flip = !flip;
    }
    // Demands exactly one publish a tap: a lost one and a doubled one both fail the run.
    if (published != int(state.iterations()))
        state.SkipWithError("not published");
}

// main() finds the results by these exact names. Unit() leaves a name alone, but Arg() or
// Iterations() would add a suffix, the lookup would miss and the budget line would silently
// disappear.
BENCHMARK(BM_ExamPagePlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamPageDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamPageToLoadedExamData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubmissionPlainDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmissionBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmissionFromTheEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseAnswer)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the seconds per iteration of each run, for example 2.5 s over 100 iterations as 0.025.
    // Aggregates such as a mean are left out, and with repetitions the last run replaces the
    // earlier ones.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        // The base class prints the usual table; without this call the console would show the
        // ratios alone.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QGuiApplication, which loads the platform plugin in its constructor. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of argv first, so that the check for unrecognized arguments below
    // does not stop on them.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool over = false;
    // `budgeted` false: shown for comparison only (the whole FinishExam road, beyond the body).
    const auto ratio = [&](const char *what, const char *plain, const char *ours, bool budgeted = true) {
        // A benchmark left out by a filter has no entry; its ratio is then neither printed nor
        // counted as over.
        const auto p = reporter.times.find(plain);
        const auto o = reporter.times.find(ours);
        if (p == reporter.times.end() || o == reporter.times.end() || p->second <= 0)
            return;
        const double r = o->second / p->second;
        if (!budgeted) {
            std::cout << what << " = " << r << " (no budget)\n";
            return;
        }
        // Gathers the verdicts, so a later result within budget cannot clear an earlier one. A
        // ratio of exactly 2.0 still passes: 20 ms plain allows 40 ms, and 50 ms gives 2.5 and is
        // over.
        over |= r > 2.0;
        std::cout << what << " = " << r << " (budget 2.0) " << (r <= 2.0 ? "OK" : "OVER BUDGET") << '\n';
    };
    std::cout << "exampage: " << examPageBytes().size() << " bytes, " << QuestionCount << " questions\n";
    ratio("exampage to records / plain parse", "BM_ExamPagePlainParse", "BM_ExamPageDecode");
    ratio("exampage to LoadedExamData / plain parse", "BM_ExamPagePlainParse", "BM_ExamPageToLoadedExamData");
    ratio("submission body / plain dump", "BM_SubmissionPlainDump", "BM_SubmissionBody");
    ratio("submission from the engine / plain dump", "BM_SubmissionPlainDump", "BM_SubmissionFromTheEngine", false);
    if (const auto it = reporter.times.find("BM_ChooseAnswer"); it != reporter.times.end()) {
        // real_accumulated_time is in seconds.
        const double ms = it->second * 1000.0;
        // Unlike the ratios, the limit itself is already over: 1.0 ms fails, 0.99 ms passes.
        over |= ms >= 1.0;
        std::cout << "ChooseAnswer with its publish = " << ms << " ms (budget 1 ms) "
                  << (ms < 1.0 ? "OK" : "OVER BUDGET") << '\n';
    }
    // 2 is kept apart from the 1 returned for bad arguments, so a script can tell a missed budget
    // from a wrong call.
    return over ? 2 : 0;
}
