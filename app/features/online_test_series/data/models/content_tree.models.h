#pragma once
// The three levels below a series: exam groups ("getexamgroupsbyseries"), units of a group
// ("getexamunitsbygroup") and topics of a unit ("gettopicbyseries"). The group and the unit
// elements are two types of the same name, one per answer.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::series {

// The count of a level as a row shows it: "1" when absent, a whole number without a decimal point.
QString countText(const std::optional<double> &count);

namespace content_topic {
// A group of a series.
struct ExamGroups {
    std::optional<QString> id;
    std::optional<QString> groupname;
    std::optional<double> count;

    static ExamGroups fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ExamGroups &) const = default;
};
} // namespace content_topic

namespace content_sub_topic {
// A unit of a group.
struct ExamGroups {
    std::optional<QString> id;
    std::optional<QString> unitname;
    std::optional<double> count;

    static ExamGroups fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ExamGroups &) const = default;
};
} // namespace content_sub_topic

// A topic of a unit.
struct ExamTopics {
    std::optional<QString> id;
    std::optional<QString> topicname;
    std::optional<double> count;

    static ExamTopics fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ExamTopics &) const = default;
};

struct ContentTopicRequestModel {
    QString seriesId;
    // "series_id".
    Json toJson() const;
    bool operator==(const ContentTopicRequestModel &) const = default;
};

struct ContentSubTopicRequestModel {
    QString seriesId;
    QString groupId;
    // "series_id", "group_id".
    Json toJson() const;
    bool operator==(const ContentSubTopicRequestModel &) const = default;
};

struct ContentTestRequestModel {
    QString seriesId;
    QString groupId;
    QString unitId;
    // "series_id", "group_id", "unit_id".
    Json toJson() const;
    bool operator==(const ContentTestRequestModel &) const = default;
};

// Null elements of the lists are read as records with every field absent. The writers always emit
// the list key (null when absent).
struct ContentTopicResponseModel {
    std::optional<QList<content_topic::ExamGroups>> examGroups;
    std::optional<bool> success;
    std::optional<QString> message;

    static ContentTopicResponseModel fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ContentTopicResponseModel &) const = default;
};

struct ContentSubTopicResponseModel {
    std::optional<QList<content_sub_topic::ExamGroups>> examGroups;
    std::optional<bool> success;
    std::optional<QString> message;

    static ContentSubTopicResponseModel fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ContentSubTopicResponseModel &) const = default;
};

struct ContentTestResponseModel {
    std::optional<QList<ExamTopics>> examTopics;
    std::optional<bool> success;
    std::optional<QString> message;

    static ContentTestResponseModel fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ContentTestResponseModel &) const = default;
};

} // namespace zen::series
