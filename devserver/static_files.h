#pragma once
// Static files under <data>/static, served at "/files/<relative path>" with single HTTP ranges, and
// the download faults that tests set per path.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QHttpServerResponder;

namespace devserver {

// The file a decoded relative path names inside root, or none when it does not exist or would
// leave root (a ".." segment, an absolute path, a symbolic link pointing outside).
std::optional<QString> resolveStaticPath(const QString &root, const QString &relative);

// The answer to one "Range" header for a file of the given size. Several ranges, other units or
// malformed values are ignored (the whole file), as HTTP allows.
struct ByteRange {
    enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
    qint64 first = 0; // inclusive
    qint64 last = -1; // inclusive
};
ByteRange parseRange(const QByteArray &header, qint64 size);

// What a download of one path does instead of a plain answer.
struct DownloadFault {
    int status = 0;            // > 0: this status with a small HTML page instead of the file
    qint64 cutAfter = -1;      // >= 0: the connection closes after this many body bytes (the length
                               // header still announces the whole body)
    bool noLength = false;     // no Content-Length: the body ends when the connection closes
    qint64 bytesPerSecond = 0; // > 0: the body is sent at about this rate
    int times = 0;             // 0: until cleared; n > 0: only the next n requests
};

// Bodies being sent right now, and the most at once since the last reset.
struct TransferCounter {
    int active = 0;
    int peak = 0;
    int started = 0;
};

// Answers with the file (or the fault) and streams the body from disk; `counter` counts it while it
// is being sent and must outlive the answer (the server's own).
void serveStaticFile(const QString &root, const QString &relative, const QByteArray &rangeHeader,
                     QHttpServerResponder &&responder, const DownloadFault &fault,
                     const std::shared_ptr<TransferCounter> &counter);

} // namespace devserver
