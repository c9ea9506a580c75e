/*
 * Answers a request for a file under a root folder, with the whole file or one byte range, and can
 * imitate a faulty or slow download. serveStaticFile() settles the fault status, the path and the
 * range in that order, then hands the responder to a BodySender, which from then on owns it. The
 * status line, headers and blank line must be written before the sender starts. After that the
 * socket's signals, plus a timer when a rate is set, drive the sending until the sender deletes
 * itself. A counter shared between transfers records how many are running.
 */
#include "static_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtHttpServer/QHttpServerResponder>

namespace devserver {

namespace {

// Sends one file body from disk: a window of the file (a range), at full speed or at a set rate,
// cut short or without a length when a fault says so. It keeps the socket's buffer small, so even a
// large video is read as it is sent instead of being copied into memory, and it counts itself as a
// running transfer from its start until the body is out or the client went away.
class BodySender final : public QObject {
public:
    // The socket is taken from m_responder, so that member must stay declared before m_socket.
    // With a length of 1000 and cutAfter 300, m_toSend becomes 300; a cutAfter of 0 sends no body
    // at all.
    BodySender(QHttpServerResponder &&responder, const QString &path, qint64 offset, qint64 length,
               const DownloadFault &fault, std::shared_ptr<TransferCounter> counter)
        : m_responder(std::move(responder)),
          m_socket(m_responder.socket()),
          m_file(path),
          m_toSend(fault.cutAfter >= 0 ? std::min(length, fault.cutAfter) : length),
          m_close(fault.cutAfter >= 0 || fault.noLength),
          m_rate(fault.bytesPerSecond),
          m_counter(std::move(counter))
    {
        // Counted before the file is opened, so a failed open also adds to `started`. The
        // destructor takes back only `active`.
        ++m_counter->active;
        ++m_counter->started;
        m_counter->peak = std::max(m_counter->peak, m_counter->active);
        m_ok = m_file.open(QIODevice::ReadOnly) && m_file.seek(offset);
    }
    ~BodySender() override { --m_counter->active; }

    bool isReady() const { return m_ok && m_socket; }
    QHttpServerResponder &responder() { return m_responder; }

    // After the status line and the headers.
    void start()
    {
        // Needs a live socket, so isReady() must have been checked. bytesWritten calls pump()
        // again as the socket's buffer drains, which is what carries the transfer on after the
        // first call.
        connect(m_socket, &QTcpSocket::bytesWritten, this, &BodySender::pump);
        connect(m_socket, &QTcpSocket::disconnected, this, &BodySender::stop);
        connect(m_socket, &QObject::destroyed, this, &BodySender::stop);
        if (m_rate > 0) {
            m_clock.start();
            m_tick.setInterval(20);
            connect(&m_tick, &QTimer::timeout, this, &BodySender::pump);
            m_tick.start();
        }
        pump();
    }

private:
    void pump()
    {
        // deleteLater() leaves the object alive for a while after stop(), and a signal may still
        // arrive in that time.
        if (m_done)
            return;
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
            stop();
            return;
        }
        constexpr qint64 kChunk = 256 * 1024;
        constexpr qint64 kHighWater = 1024 * 1024;
        // Stops filling at 1 MiB queued. As one more chunk may be added just below that mark, the
        // buffer can reach nearly 1.25 MiB.
        while (m_sent < m_toSend && m_socket->bytesToWrite() < kHighWater) {
            qint64 want = std::min(kChunk, m_toSend - m_sent);
            if (m_rate > 0) {
                // The budget is counted from the start, so a late tick is made up for. At 50000
                // bytes per second, 100 ms allow 5000 bytes; with 3000 already sent, 2000 may
                // follow.
                const qint64 allowed = m_rate * m_clock.elapsed() / 1000 - m_sent;
                if (allowed <= 0)
                    return; // the next tick
                want = std::min(want, allowed);
            }
            m_buffer.resize(want);
            const qint64 n = m_file.read(m_buffer.data(), want);
            if (n <= 0) { // the file shrank under us: end the connection rather than lie about it
                // abort() can emit disconnected and so run stop() at once; the call after it then
                // does nothing.
                m_socket->abort();
                stop();
                return;
            }
            m_socket->write(m_buffer.constData(), n);
            m_sent += n;
        }
        if (m_sent < m_toSend)
            return;
        // The whole body is queued on the socket; without a length (or cut short) only the end of the
        // connection ends it, after the queued bytes.
        if (m_close)
            m_socket->disconnectFromHost();
        // The queued bytes belong to the socket, which goes on sending them without this object.
        stop();
    }

    // Reached from pump() and from two socket signals, so only the first call acts. Deletion is
    // deferred because one of this object's own slots may still be running.
    void stop()
    {
        if (m_done)
            return;
        m_done = true;
        m_tick.stop();
        deleteLater();
    }

    QHttpServerResponder m_responder;
    // Becomes null when the socket is destroyed, which pump() checks before each use.
    QPointer<QTcpSocket> m_socket;
    QFile m_file;
    qint64 m_toSend;
    bool m_close;
    qint64 m_rate;
    std::shared_ptr<TransferCounter> m_counter;
    qint64 m_sent = 0;
    bool m_ok = false;
    bool m_done = false;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    QTimer m_tick;
};

QByteArray faultPage(int status)
{
    const QByteArray code = QByteArray::number(status);
    return "<!DOCTYPE html>\n<html><head><title>" + code + " Error</title></head>\n<body><h1>" + code +
           "</h1><p>The file can't be sent.</p></body></html>\n";
}

// Takes plain digits only, no sign or space. Eighteen digits stay below the qint64 limit of about
// 9.2e18, so the sum can't overflow.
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
    // Refuses ".." only as a whole path component: "a/../b.txt" is turned down, "a..b.txt" is not.
    if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QFileInfo target(canonicalRoot + QLatin1Char('/') + relative);
    const QString canonical = target.canonicalFilePath(); // follows symbolic links
    // The slash after the root matters: without it, "/srv/files-old/x" would pass for the root
    // "/srv/files". The canonical path is empty when the target does not exist.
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

    // For a file of 2000 bytes, "-500" gives 1500 to 1999, and "-5000" is clamped to the whole
    // file, 0 to 1999.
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
    // The order is checked only when an end was given. For "1000-" on a 1000-byte file the implied
    // end is 999, and that must reach the next test and be unsatisfiable, not ignored like "5-2".
    if (!first || !last || (!tail.isEmpty() && *last < *first))
        return {};
    if (*first >= size)
        return {ByteRange::Unsatisfiable};
    return {ByteRange::Part, *first, std::min(*last, size - 1)};
}

void serveStaticFile(const QString &root, const QString &relative, const QByteArray &rangeHeader,
                     QHttpServerResponder &&responder, const DownloadFault &fault,
                     const std::shared_ptr<TransferCounter> &counter)
{
    using Status = QHttpServerResponder::StatusCode;
    // Comes before the path is resolved, so a forced status is sent even for a file that does not
    // exist.
    if (fault.status > 0) {
        responder.write(faultPage(fault.status), "text/html; charset=utf-8", static_cast<Status>(fault.status));
        return;
    }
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
    // Both ends of a range are inclusive: 200 to 299 is 100 bytes.
    const qint64 length = range.kind == ByteRange::Part ? range.last - range.first + 1 : size;
    // `responder` is moved from here on, so later replies go through sender->responder(). The
    // sender has no parent and frees itself only once started.
    auto *sender = new BodySender(std::move(responder), *path, first, length, fault, counter);
    if (!sender->isReady()) {
        sender->responder().write(QByteArray(R"({"Success":false,"Message":"Not found"})"), "application/json",
                                  Status::NotFound);
        // Deleted directly because start() has not run, so no signal is connected and nothing else
        // would free it.
        delete sender;
        return;
    }
    QHttpServerResponder &out = sender->responder();
    out.writeStatusLine(range.kind == ByteRange::Part ? Status::PartialContent : Status::Ok);
    out.writeHeader("Content-Type", mime);
    out.writeHeader("Accept-Ranges", "bytes");
    // Content-Length announces the full length even when cutAfter shortens the body, so the client
    // can notice the missing bytes. Without a length, closing the connection marks the end.
    if (fault.noLength)
        out.writeHeader("Connection", "close");
    else
        out.writeHeader("Content-Length", QByteArray::number(length));
    if (range.kind == ByteRange::Part)
        out.writeHeader("Content-Range", "bytes " + QByteArray::number(range.first) + '-' +
                                             QByteArray::number(range.last) + '/' + QByteArray::number(size));
    // The blank line ends the headers. It goes to the socket directly, as the body does, and must
    // come after the last header.
    out.socket()->write("\r\n");
    sender->start();
}

} // namespace devserver
