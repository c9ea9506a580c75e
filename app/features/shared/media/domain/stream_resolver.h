#pragma once
// The seam to the video-hosting service's stream lookup: for a video identifier, its manifest of
// combined streams, or a failure. One client per player; close() ends its pending lookups.
#include "core/error/failures.h"
#include "features/shared/media/domain/entities/stream_manifest.h"

#include <QCoroTask>
#include <QString>
#include <expected>

namespace zen::media {

class StreamResolver {
public:
    virtual ~StreamResolver() = default;

    // The task completes even after close() (with a failure); callers that may be gone by then
    // must guard their continuation.
    virtual QCoro::Task<std::expected<StreamManifest, Failure>> manifest(QString videoId) = 0;
    virtual void close() = 0;
};

} // namespace zen::media
