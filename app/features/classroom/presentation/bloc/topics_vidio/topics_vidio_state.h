/*
 * Defines the states a topic's video screen can be in, as one variant in which exactly one
 * alternative holds at a time. Apart from the error, the alternatives carry no data, so two values
 * of the same kind compare equal.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::classroom::topics_vidio {

struct TopicVidioInitial {
    bool operator==(const TopicVidioInitial &) const = default;
};
struct TopicVidioLoading {
    bool operator==(const TopicVidioLoading &) const = default;
};
// The list travels in the holder's video list subject.
struct TopicVidioLoaded {
    bool operator==(const TopicVidioLoaded &) const = default;
};
struct TopicVidioError {
    QString message;
    bool operator==(const TopicVidioError &) const = default;
};
struct TopicVidioFileCached {
    bool operator==(const TopicVidioFileCached &) const = default;
};
struct TopicVidioVideoCached {
    bool operator==(const TopicVidioVideoCached &) const = default;
};

// The error's text goes out as a one-entry map: message "No network" becomes {"message": "No
// network"}.
inline QVariantMap qmlFields(const TopicVidioError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using TopicsVidioState = std::variant<TopicVidioInitial, TopicVidioLoading, TopicVidioLoaded, TopicVidioError,
                                      TopicVidioFileCached, TopicVidioVideoCached>;

} // namespace zen::classroom::topics_vidio
