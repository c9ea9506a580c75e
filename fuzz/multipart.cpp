// The stand-in's multipart reader. The first byte gives the boundary's length (1-70, as the format
// allows), the bytes after it the boundary, the rest the body; the whole input is also read as a
// Content-Type header. Every part read is bytes of the body, and there are never more parts than
// delimiters in it.
#include "fuzz_support.h"

#include "multipart_decoder.h"

#include <QByteArray>

ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto named = devserver::multipartBoundary(input))
        zenfuzz::require(!named->isEmpty(), "an empty boundary was named");
    if (size < 1)
        return 0;
    const qsizetype length = qMin<qsizetype>(data[0] % 70 + 1, input.size() - 1);
    const QByteArray boundary = input.mid(1, length);
    const QByteArray body = input.mid(1 + length);

    const auto parts = devserver::decodeMultipart(body, boundary);
    if (!parts)
        return 0;
    zenfuzz::require(!boundary.isEmpty(), "a body read without a boundary");
    zenfuzz::require(parts->size() <= body.count("--" + boundary), "more parts than delimiters",
                     QString::fromLatin1(body.toPercentEncoding()));
    for (const devserver::MultipartPart &part : *parts)
        zenfuzz::require(body.contains(part.data), "a part's bytes that the body does not hold",
                         QString::fromLatin1(body.toPercentEncoding()));
    return 0;
}
