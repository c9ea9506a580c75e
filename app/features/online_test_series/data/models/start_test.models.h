#pragma once
// The tests of one topic ("gettestbytopic"): the request and its answer. Every field read as text
// must be a JSON string or null.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::series {

struct StartTestRequestModel {
    // "regular" (practice tests) or "live".
    QString examType;
    QString topicId;
    QString groupId;
    QString unitId;
    QString seriesId;
    QString userId;

    // "exam_type", "topic_id", "group_id", "unit_id", "series_id", "user_id".
    Json toJson() const;
    bool operator==(const StartTestRequestModel &) const = default;
};

// One past attempt of a test.
struct ResultData {
    std::optional<QString> id;
    std::optional<QString> totalMarks;
    std::optional<QString> markObtain;
    std::optional<QString> dateoftest;
    std::optional<QString> userRank;
    std::optional<QString> questionAttemptNo;

    static ResultData fromJson(const Json &json);
    // "id", "total_marks", "mark_obtain", "dateoftest", "userRank", "question_attempt_no".
    Json toJson() const;
    bool operator==(const ResultData &) const = default;
};

// One test of the topic.
struct StartData {
    std::optional<QString> id;
    std::optional<QString> examType;
    std::optional<QString> noOfAttempt;
    std::optional<QString> userAttempt;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> totalsubject;
    std::optional<QString> totalquestion;
    std::optional<QString> isComplete;
    std::optional<QString> startdate;
    std::optional<QString> starttime;
    std::optional<QString> enddate;
    std::optional<QString> endtime;
    std::optional<QList<ResultData>> result;

    static StartData fromJson(const Json &json);
    Json toJson() const;
    // True when "result" is present and its first element has an "id".
    bool hasResults() const;
    bool operator==(const StartData &) const = default;
};

struct StartTestResponseModel {
    // Null elements read as tests with every field absent.
    std::optional<QList<StartData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static StartTestResponseModel fromJson(const Json &json);
    // "data" (null when absent), "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const StartTestResponseModel &) const = default;
};

} // namespace zen::series
