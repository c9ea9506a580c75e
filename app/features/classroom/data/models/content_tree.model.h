#pragma once
// The content tree of a class series: the requests and replies of its groups ("getgroupbyseries"),
// units ("getunitbygroup"), topics ("gettopicbyunit") and a topic's videos ("gettopicvideos").
//
// Every item field is optional. A list element that is null reads as an item with every field
// absent; a list key that is missing or null gives no list (not an empty one).
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::classroom {

// A number kept exactly as the service sent it: 4 stays an integer and 4.0 a real, so that its text
// is "4" or "4.0" as received (the tree screens print it as held).
class JsonNumber {
public:
    static JsonNumber integer(qint64 value) { return JsonNumber(Json(value)); }
    static JsonNumber real(double value) { return JsonNumber(Json(value)); }

    // The number under `key`: none when missing or null; any other type than a number is a type error.
    static std::optional<JsonNumber> read(const JsonReader &reader, const char *key);

    bool isInteger() const { return !m_value.is_number_float(); }
    double toDouble() const { return m_value.get<double>(); }
    // As received: "4", "4.0", "2.5".
    QString text() const { return toQString(m_value.dump()); }
    const Json &json() const { return m_value; }

    // Equal when both are integers or both reals, of the same value: 4 and 4.0 differ.
    bool operator==(const JsonNumber &other) const
    {
        return isInteger() == other.isInteger() && m_value == other.m_value;
    }

private:
    explicit JsonNumber(Json value) : m_value(std::move(value)) { }
    Json m_value;
};

// Request bodies; the caller fills every field.

struct FreeCourceRequestModel {
    QString seriesId;
    // "series_id".
    Json toJson() const;
    bool operator==(const FreeCourceRequestModel &) const = default;
};

struct TopicsRequestModel {
    QString seriesId;
    QString groupid;
    // "series_id", "groupid".
    Json toJson() const;
    bool operator==(const TopicsRequestModel &) const = default;
};

struct TopicbyunitRequestModel {
    QString seriesId;
    QString groupid;
    QString unitid;
    // "series_id", "groupid", "unitid".
    Json toJson() const;
    bool operator==(const TopicbyunitRequestModel &) const = default;
};

struct TopicsVidioRequestModel {
    QString groupid;
    QString unitid;
    QString topicid;
    QString id; // the series id
    // "groupid", "unitid", "topicid", "id".
    Json toJson() const;
    bool operator==(const TopicsVidioRequestModel &) const = default;
};

// Items. The readers accept null (an absent item) as an empty object.

struct VideoGroups {
    std::optional<QString> id;
    std::optional<QString> groupname;
    std::optional<QString> seriesId;
    std::optional<JsonNumber> count;

    static VideoGroups fromJson(const Json &json);
    // "id", "groupname", "series_id", "count".
    Json toJson() const;
    bool operator==(const VideoGroups &) const = default;
};

struct VideoUnits {
    std::optional<QString> id;
    std::optional<QString> unitname;
    std::optional<QString> seriesId;
    std::optional<JsonNumber> count;

    static VideoUnits fromJson(const Json &json);
    // "id", "unitname", "series_id", "count".
    Json toJson() const;
    bool operator==(const VideoUnits &) const = default;
};

struct VideoTopics {
    std::optional<QString> id;
    std::optional<QString> topicname;
    std::optional<QString> seriesId;
    std::optional<JsonNumber> count;

    static VideoTopics fromJson(const Json &json);
    // "id", "topicname", "series_id", "count".
    Json toJson() const;
    bool operator==(const VideoTopics &) const = default;
};

// One video of a topic. "video" is the recorded video's address, "youtube_link" its address on the
// video-hosting service, "is_youtube" "true" or "false", "video_urltype" "Zoom" for a live-session
// link, "video_download_pdf" the class notes; "count" is text here.
struct TopicsVidioData {
    std::optional<QString> id;
    std::optional<QString> count;
    std::optional<QString> seriesName;
    std::optional<QString> videoTitle;
    std::optional<QString> videoDescription;
    std::optional<QString> video;
    std::optional<QString> image;
    std::optional<QString> videoDuration;
    std::optional<QString> name;
    std::optional<QString> videoDownloadPdf;
    std::optional<QString> isYoutube;
    std::optional<QString> youtubeLink;
    std::optional<QString> videoUrltype;

    static TopicsVidioData fromJson(const Json &json);
    // The thirteen keys in declaration order.
    Json toJson() const;
    bool operator==(const TopicsVidioData &) const = default;
};

// Replies: the item list, "Success", "Message".

// Reads null as an empty reply: the service answers null for a series without groups.
struct FreeCourceResponseModel {
    std::optional<QList<VideoGroups>> videoGroups;
    std::optional<bool> success;
    std::optional<QString> message;

    static FreeCourceResponseModel fromJson(const Json &json);
    // "video_groups", "Success", "Message".
    Json toJson() const;
    bool operator==(const FreeCourceResponseModel &) const = default;
};

struct TopicsResponseModel {
    std::optional<QList<VideoUnits>> videoUnits;
    std::optional<bool> success;
    std::optional<QString> message;

    static TopicsResponseModel fromJson(const Json &json);
    // "video_units", "Success", "Message".
    Json toJson() const;
    bool operator==(const TopicsResponseModel &) const = default;
};

struct TopicbyUnitResponseModel {
    std::optional<QList<VideoTopics>> videoTopics;
    std::optional<bool> success;
    std::optional<QString> message;

    static TopicbyUnitResponseModel fromJson(const Json &json);
    // "video_topics", "Success", "Message".
    Json toJson() const;
    bool operator==(const TopicbyUnitResponseModel &) const = default;
};

struct TopicsVidioResponseModel {
    std::optional<QList<TopicsVidioData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static TopicsVidioResponseModel fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    bool operator==(const TopicsVidioResponseModel &) const = default;
};

} // namespace zen::classroom
