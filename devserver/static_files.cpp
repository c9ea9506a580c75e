#include "static_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QtHttpServer/QHttpServerResponder>

namespace devserver {

namespace {

// A read-only window of a file. The responder streams it to the socket in chunks, so a range of a
// large video is read from disk as it is sent instead of being copied into memory.
class FileWindow final : public QIODevice {
public:
    FileWindow(const QString &path, qint64 offset, qint64 length) : m_file(path), m_offset(offset), m_length(length) { }

    bool open(OpenMode mode) override
    {
        if ((mode & WriteOnly) || !m_file.open(QIODevice::ReadOnly))
            return false;
        return QIODevice::open(ReadOnly | Unbuffered);
    }
    void close() override
    {
        m_file.close();
        QIODevice::close();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 left = m_length - pos();
        if (left <= 0)
            return -1;
        if (!m_file.seek(m_offset + pos()))
            return -1;
        return m_file.read(data, std::min(maxSize, left));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_offset;
    qint64 m_length;
};

std::optional<qint64> number(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<QString> resolveStaticPath(const QString &root, const QString &relative)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty() || relative.isEmpty() || relative.contains(QChar(0)) || QDir::isAbsolutePath(relative))
        return std::nullopt;
    if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QFileInfo target(canonicalRoot + QLatin1Char('/') + relative);
    const QString canonical = target.canonicalFilePath(); // follows symbolic links
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/')) ||
        !QFileInfo(canonical).isFile())
        return std::nullopt;
    return canonical;
}

ByteRange parseRange(const QByteArray &header, qint64 size)
{
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes="))
        return {};
    const QByteArrayView set = QByteArrayView(value).sliced(6).trimmed();
    const qsizetype dash = set.indexOf('-');
    if (dash < 0 || set.contains(','))
        return {};
    const QByteArrayView head = set.first(dash).trimmed();
    const QByteArrayView tail = set.sliced(dash + 1).trimmed();

    if (head.isEmpty()) { // "bytes=-N": the last N bytes
        const auto suffix = number(tail);
        if (!suffix)
            return {};
        if (*suffix == 0 || size == 0)
            return {ByteRange::Unsatisfiable};
        return {ByteRange::Part, std::max<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = number(head);
    const auto last = tail.isEmpty() ? std::optional<qint64>(size - 1) : number(tail);
    if (!first || !last || (!tail.isEmpty() && *last < *first))
        return {};
    if (*first >= size)
        return {ByteRange::Unsatisfiable};
    return {ByteRange::Part, *first, std::min(*last, size - 1)};
}

void serveStaticFile(const QString &root, const QString &relative, const QByteArray &rangeHeader,
                     QHttpServerResponder &responder)
{
    using Status = QHttpServerResponder::StatusCode;
    const auto path = resolveStaticPath(root, relative);
    if (!path) {
        responder.write(QByteArray(R"({"Success":false,"Message":"Not found"})"), "application/json", Status::NotFound);
        return;
    }
    const qint64 size = QFileInfo(*path).size();
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(*path, QMimeDatabase::MatchExtension).name().toUtf8();
    const ByteRange range = parseRange(rangeHeader, size);

    if (range.kind == ByteRange::Unsatisfiable) {
        responder.write(QByteArray(),
                        {{"Content-Range", "bytes */" + QByteArray::number(size)}, {"Accept-Ranges", "bytes"}},
                        Status::RequestRangeNotSatisfiable);
        return;
    }
    const qint64 first = range.kind == ByteRange::Part ? range.first : 0;
    const qint64 length = range.kind == ByteRange::Part ? range.last - range.first + 1 : size;
    auto *window = new FileWindow(*path, first, length);
    if (!window->open(QIODevice::ReadOnly)) {
        delete window;
        responder.write(QByteArray(R"({"Success":false,"Message":"Not found"})"), "application/json", Status::NotFound);
        return;
    }
    // The responder takes the device, sets Content-Length from its size and streams it.
    if (range.kind == ByteRange::Part) {
        const QByteArray contentRange = "bytes " + QByteArray::number(range.first) + '-' +
                                        QByteArray::number(range.last) + '/' + QByteArray::number(size);
        responder.write(window, {{"Content-Type", mime}, {"Accept-Ranges", "bytes"}, {"Content-Range", contentRange}},
                        Status::PartialContent);
    } else {
        responder.write(window, {{"Content-Type", mime}, {"Accept-Ranges", "bytes"}}, Status::Ok);
    }
}

} // namespace devserver
