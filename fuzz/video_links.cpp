// Both readers of video-hosting links: the home slider's (any of the service's link forms) and the
// class player's stricter one. Whatever they give is one id.
#include "fuzz_support.h"

#include "features/shared/media/domain/video_hosting_link.h"

#include <QByteArray>

namespace videolink = zen::media::VideoHostingLink;

ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<QString> slider = videolink::videoIdFromLink(text);
    if (slider)
        zenfuzz::require(videolink::isVideoId(*slider), "the slider's reader gave a text that is not an id", *slider);
    const std::optional<QString> player = videolink::classVideoIdFromLink(text);
    if (player && text.size() != 11) // an 11-character text is taken as the id as given
        zenfuzz::require(videolink::isVideoId(*player), "the player's reader gave a text that is not an id", *player);

    const std::optional<QString> leading = videolink::leadingVideoId(text);
    if (leading) {
        zenfuzz::require(videolink::isVideoId(*leading), "a leading id that is not an id", *leading);
        zenfuzz::require(text.startsWith(*leading), "a leading id that the text does not begin with", text);
    }
    zenfuzz::require(videolink::isVideoId(text) == (text.size() == 11 && leading.has_value()),
                     "the id check and the leading id disagree", text);
    return 0;
}
