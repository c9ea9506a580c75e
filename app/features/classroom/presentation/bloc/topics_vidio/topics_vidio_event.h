#pragma once
#include <QString>
#include <variant>

namespace zen::classroom::topics_vidio {

// Loads the videos of one topic.
struct LoadTopicsVidioEvent {
    QString seriesId;
    QString groupId;
    QString unitId;
    QString topicId;
    bool operator==(const LoadTopicsVidioEvent &) const = default;
};
// Accepted and left without effect: downloads go through the video cache.
struct CacheFile {
    bool operator==(const CacheFile &) const = default;
};
struct CacheVideo {
    bool operator==(const CacheVideo &) const = default;
};

using TopicVidioEvent = std::variant<LoadTopicsVidioEvent, CacheFile, CacheVideo>;

} // namespace zen::classroom::topics_vidio
