#pragma once
// Static files under <data>/static, served at "/files/<relative path>" with single HTTP ranges.
#include <QByteArray>
#include <QString>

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

void serveStaticFile(const QString &root, const QString &relative, const QByteArray &rangeHeader,
                     QHttpServerResponder &responder);

} // namespace devserver
