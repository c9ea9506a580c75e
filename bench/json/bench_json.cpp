// Decoding a reply of 1,000 records of 20 text fields into models (strict reader, QString fields)
// against nlohmann's plain parse of the same bytes. The budget is 2x the plain parse.
//
// Both sides are timed in one process, interleaved: every round times one plain parse and one
// decode, the order alternating from round to round, so a noisy neighbour, a CPU frequency step or
// the allocator's state hits both alike. The ratio is that of the medians. The program exits with
// 2 when the ratio is over budget.
#include "core/json/json.h"

#include <QString>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr int RecordCount = 1000;
constexpr int FieldCount = 20;
constexpr double Budget = 2.0;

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

double plainParseMs(const std::string &bytes)
{
    const auto start = std::chrono::steady_clock::now();
    nlohmann::json j = nlohmann::json::parse(bytes);
    benchmark::DoNotOptimize(j);
    j = nullptr; // freeing is part of the work on both sides
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// -1 when the decode gave the wrong number of records.
double decodeMs(const QByteArray &bytes)
{
    const auto start = std::chrono::steady_clock::now();
    std::optional<QList<Record>> records;
    {
        const zen::Json root = zen::parseJsonObject(bytes);
        const zen::JsonReader reader(root, "Reply");
        records = reader.list<Record>("data");
    }
    benchmark::DoNotOptimize(records);
    const bool right = records && records->size() == RecordCount;
    records.reset();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return right ? ms : -1;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

double g_ratio = 0;

void BM_DecodeAgainstPlainParse(benchmark::State &state)
{
    const std::string &plain = replyBytes();
    const QByteArray bytes = QByteArray::fromStdString(plain);
    // One untimed round of each: the first touches cold pages and an empty heap.
    plainParseMs(plain);
    decodeMs(bytes);
    std::vector<double> parse, decode;
    bool parseFirst = true;
    for (auto _ : state) {
        double p = 0, d = 0;
        if (parseFirst) {
            p = plainParseMs(plain);
            d = decodeMs(bytes);
        } else {
            d = decodeMs(bytes);
            p = plainParseMs(plain);
        }
        parseFirst = !parseFirst;
        if (d < 0) {
            state.SkipWithError("wrong record count");
            return;
        }
        parse.push_back(p);
        decode.push_back(d);
        state.SetIterationTime((p + d) / 1000.0);
    }
    const double p = median(parse), d = median(decode);
    g_ratio = p > 0 ? d / p : 0;
    state.counters["plain_parse_ms"] = p;
    state.counters["decode_ms"] = d;
    state.counters["ratio"] = g_ratio;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()) * 2);
}

BENCHMARK(BM_DecodeAgainstPlainParse)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ratio <= 0)
        return 0;
    std::cout << "reply: " << replyBytes().size() << " bytes, " << RecordCount << " records of " << FieldCount
              << " text fields\n"
              << "median decode into models / median plain parse = " << g_ratio << " (budget " << Budget << ") "
              << (g_ratio <= Budget ? "OK" : "OVER BUDGET") << '\n';
    return g_ratio <= Budget ? 0 : 2;
}
