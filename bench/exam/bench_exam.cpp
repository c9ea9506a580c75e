// The two large payloads of an online test:
//  - "exampage" with 1,000 questions in English and Hindi over three subjects (about 4 MB), from
//    the reply's bytes to the subjects and their question records, against a plain
//    nlohmann::ordered_json parse of the same bytes (the type the core decodes into);
//  - the submission body of 1,000 answers (the compact "quizarray" text and the form map), against
//    a plain dump() of the same answers as an ordered_json array.
// The budget of each is 2x its plain counterpart; the ratios are printed after the runs and the
// exit code is 2 when one is over.
#include "core/json/json.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/validate_exam.body.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr int QuestionCount = 1000;
const char *const SubjectNames[] = {"Reasoning", "Mathematics", "English"};

std::string repeat(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const std::string &examPageBytes()
{
    static const std::string bytes = [] {
        using J = nlohmann::ordered_json;
        J reply = J::object();
        reply["Success"] = true;
        reply["Message"] = "Questions found";
        reply["subjects"] = J::array({SubjectNames[0], SubjectNames[1], SubjectNames[2]});
        const int perSubject = (QuestionCount + 2) / 3;
        int n = 0;
        for (int s = 0; s < 3; ++s) {
            J list = J::array();
            for (int i = 0; i < perSubject && n < QuestionCount; ++i, ++n) {
                const std::string num = std::to_string(n + 1);
                J q = J::object();
                q["id"] = std::to_string(100000 + n);
                q["direction"] = nullptr;
                q["questiontype"] = n % 3 == 0 ? "" : n % 3 == 1 ? "MultiAnswer" : "RangeAnswer";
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
            if (s == 1)
                reply[SubjectNames[s]] = J{{"data", std::move(list)}};
            else
                reply[SubjectNames[s]] = std::move(list);
        }
        return reply.dump();
    }();
    return bytes;
}

const QList<zen::series::AnswerData> &answers()
{
    static const QList<zen::series::AnswerData> list = [] {
        QList<zen::series::AnswerData> out;
        for (int n = 0; n < QuestionCount; ++n) {
            QString answer = n % 3 == 0   ? QStringLiteral("B")
                             : n % 3 == 1 ? QStringLiteral("C,A,F")
                                          : QString::fromUtf8("12.5 + & १२");
            out.push_back({100000 + n, answer});
        }
        return out;
    }();
    return list;
}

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

BENCHMARK(BM_ExamPagePlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamPageDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubmissionPlainDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmissionBody)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool over = false;
    const auto ratio = [&](const char *what, const char *plain, const char *ours) {
        const auto p = reporter.times.find(plain);
        const auto o = reporter.times.find(ours);
        if (p == reporter.times.end() || o == reporter.times.end() || p->second <= 0)
            return;
        const double r = o->second / p->second;
        over |= r > 2.0;
        std::cout << what << " = " << r << " (budget 2.0) " << (r <= 2.0 ? "OK" : "OVER BUDGET") << '\n';
    };
    std::cout << "exampage: " << examPageBytes().size() << " bytes, " << QuestionCount << " questions\n";
    ratio("exampage to records / plain parse", "BM_ExamPagePlainParse", "BM_ExamPageDecode");
    ratio("submission body / plain dump", "BM_SubmissionPlainDump", "BM_SubmissionBody");
    return over ? 2 : 0;
}
