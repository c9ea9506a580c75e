// Decoding a reply of 1,000 records of 20 text fields into models (strict reader, QString fields)
// against nlohmann's plain parse of the same bytes. The budget is 2x the plain parse; the ratio is
// printed after the runs.
#include "core/json/json.h"

#include <QString>
#include <array>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace {

constexpr int RecordCount = 1000;
constexpr int FieldCount = 20;

const std::array<const char *, FieldCount> &fieldKeys()
{
    static const std::array<const char *, FieldCount> keys = {
        "id",         "course_name",  "course_title",  "description",       "short_description",
        "image",      "banner_image", "category_name", "sub_category_name", "teacher_name",
        "language",   "duration",     "price",         "discount_price",    "validity",
        "start_date", "end_date",     "status",        "created_at",        "updated_at"};
    return keys;
}

// A model shaped like the service's list records: twenty optional texts.
struct Record {
    std::array<std::optional<QString>, FieldCount> fields;

    static Record fromJson(const zen::Json &json)
    {
        const zen::JsonReader r(json, "Record");
        Record out;
        for (int i = 0; i < FieldCount; ++i)
            out.fields[i] = r.text(fieldKeys()[i]);
        return out;
    }
};

const std::string &replyBytes()
{
    static const std::string bytes = [] {
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        for (int r = 0; r < RecordCount; ++r) {
            nlohmann::ordered_json rec = nlohmann::ordered_json::object();
            for (int f = 0; f < FieldCount; ++f) {
                std::string v = "Value " + std::to_string(f) + " of record " + std::to_string(r);
                if (f % 5 == 3)
                    v += " \u0938\u092E\u093E\u091A\u093E\u0930 \"quoted\""; // some non-ASCII and escapes
                if (f % 7 == 6)
                    rec[fieldKeys()[f]] = nullptr;
                else
                    rec[fieldKeys()[f]] = v;
            }
            data.push_back(std::move(rec));
        }
        nlohmann::ordered_json reply = {{"Success", true}, {"Message", "ok"}, {"data", std::move(data)}};
        return reply.dump();
    }();
    return bytes;
}

void BM_NlohmannPlainParse(benchmark::State &state)
{
    const std::string &bytes = replyBytes();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_DecodeIntoModels(benchmark::State &state)
{
    const QByteArray bytes = QByteArray::fromStdString(replyBytes());
    for (auto _ : state) {
        const zen::Json root = zen::parseJsonObject(bytes);
        const zen::JsonReader reader(root, "Reply");
        std::optional<QList<Record>> records = reader.list<Record>("data");
        if (!records || records->size() != RecordCount)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(BM_NlohmannPlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIntoModels)->Unit(benchmark::kMillisecond);

// Prints the usual table and remembers each run's time per iteration.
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

    const auto parse = reporter.times.find("BM_NlohmannPlainParse");
    const auto decode = reporter.times.find("BM_DecodeIntoModels");
    if (parse != reporter.times.end() && decode != reporter.times.end() && parse->second > 0) {
        const double ratio = decode->second / parse->second;
        std::cout << "reply: " << replyBytes().size() << " bytes, " << RecordCount << " records of " << FieldCount
                  << " text fields\n"
                  << "decode into models / plain parse = " << ratio << " (budget 2.0) "
                  << (ratio <= 2.0 ? "OK" : "OVER BUDGET") << '\n';
        return ratio <= 2.0 ? 0 : 2;
    }
    return 0;
}
