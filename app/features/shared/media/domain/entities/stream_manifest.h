#pragma once
// What the video-hosting service offers for one video: its combined (audio and video in one)
// streams, each with its address, bitrate and picture size.
#include <QList>
#include <QUrl>
#include <optional>

namespace zen::media {

struct MuxedStreamInfo {
    QUrl url;
    double bitrate = 0.0; // kbit/s; 0 when the service gives none
    int width = 0;
    int height = 0;
    bool operator==(const MuxedStreamInfo &) const = default;
};

struct StreamManifest {
    QList<MuxedStreamInfo> muxed;

    // The combined stream of the highest bitrate; between equal bitrates, the larger picture, then
    // the one listed first. Nothing when there is no combined stream.
    std::optional<MuxedStreamInfo> withHighestBitrate() const;

    bool operator==(const StreamManifest &) const = default;
};

} // namespace zen::media
