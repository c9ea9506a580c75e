/*
 * Picks one stream in a single pass, replacing the best so far only on a strict gain, so a full
 * tie keeps the earlier one.
 */
#include "stream_manifest.h"

namespace zen::media {

std::optional<MuxedStreamInfo> StreamManifest::withHighestBitrate() const
{
    std::optional<MuxedStreamInfo> best;
    for (const MuxedStreamInfo &s : muxed) {
        if (!best) {
            best = s;
            continue;
        }
        // Widened before multiplying, so large sizes don't overflow int.
        const qint64 area = qint64(s.width) * s.height;
        const qint64 bestArea = qint64(best->width) * best->height;
        if (s.bitrate > best->bitrate || (s.bitrate == best->bitrate && area > bestArea))
            best = s;
    }
    return best;
}

} // namespace zen::media
