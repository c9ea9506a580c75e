#pragma once
#include <QString>
#include <variant>

namespace zen::series::result_analysis {

// The solution pager shows page `page`.
struct ChangePage {
    int page = 0;
    bool operator==(const ChangePage &) const = default;
};
// The tab bar: 0 "Result", 2 "Solution" (1, the section table, has no box).
struct ChangeTab {
    int tab = 0;
    bool operator==(const ChangeTab &) const = default;
};
// Kept for a report handed over whole; nothing sends it and its handler does nothing.
struct LoadExamResultByData {
    bool operator==(const LoadExamResultByData &) const = default;
};
// Loads the report of one attempt.
struct LoadExamResult {
    QString examId;
    QString resultId;
    bool operator==(const LoadExamResult &) const = default;
};
// Sends the student's feedback on a test, exactly as typed.
struct SubmitFeedback {
    QString examId;
    QString feedback;
    bool operator==(const SubmitFeedback &) const = default;
};
// Kept for a report's file; nothing sends it: its handler emits Loading and stops.
struct CacheFile {
    bool operator==(const CacheFile &) const = default;
};

using ResultAnalysisEvent =
    std::variant<ChangePage, ChangeTab, LoadExamResultByData, LoadExamResult, SubmitFeedback, CacheFile>;

} // namespace zen::series::result_analysis
