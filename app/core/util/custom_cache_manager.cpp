#include "custom_cache_manager.h"

#include "core/di/service_locator.h"
#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/util/file_cache.h"
#include "core/util/private_files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>

namespace zen {

namespace {

using Json = nlohmann::ordered_json;

// What a reply may hold before the network stops reading for it: bounds the memory of a transfer
// whatever the size of the file. Larger buffers were not faster on loopback (bench/cache).
constexpr qint64 kReplyBuffer = 512 * 1024;
// The body goes from the reply to the file through one buffer of this size, reused for every read:
// small enough to stay in the processor's cache (larger ones made the transfer slower, not faster).
constexpr qint64 kTransferChunk = 64 * 1024;
// Without an announced length, progress is reported every this many bytes.
constexpr qint64 kProgressStepWithoutTotal = 256 * 1024;
constexpr int kIndexVersion = 1;

const QLatin1String kPartSuffix(".part");
const QLatin1String kRecordSuffix(".record");
const QLatin1String kSetAsideSuffix(".corrupt");

// Addresses in the log lose their query and fragment: signed video addresses carry tokens there.
QString forLog(const QString &url)
{
    return addressForLog(QUrl(url));
}

QString hashOf(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(40));
}

std::optional<QByteArray> readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool writeAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    return f.commit() && makePrivateFile(path);
}

// The network thread reads each window of a body into a new buffer of about twice its size, and
// this thread frees it once written. With glibc's default, sliding thresholds that memory keeps going
// back to the system and is faulted in again, page by page, for the next window: on a virtual machine
// that cost more than the transfer itself (well under half of curl's rate on loopback). Fixed thresholds well
// above a window's buffers keep them on the heap, so the same pages carry window after window; the
// most the process then holds unused is the trim threshold per allocation arena.
void keepTransferBuffersMapped()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, int(8 * kReplyBuffer));
        mallopt(M_TRIM_THRESHOLD, int(32 * kReplyBuffer));
    });
#endif
}

bool isWhole(const Json &value)
{
    return value.is_number_integer();
}

} // namespace

// ---------------------------------------------------------------------------------------------

double DownloadProgress::fraction() const
{
    if (!totalSize || *totalSize <= 0 || downloaded > *totalSize)
        return 0.0;
    return double(downloaded) / double(*totalSize);
}

CacheFileStream::CacheFileStream(QString url, QObject *parent) : QObject(parent), m_url(std::move(url))
{
}

void CacheFileStream::post(Item item)
{
    if (m_ended)
        return;
    m_ended = std::holds_alternative<std::monostate>(item);
    m_pending.push_back(std::move(item));
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(this, &CacheFileStream::flush, Qt::QueuedConnection);
}

void CacheFileStream::flush()
{
    m_flushQueued = false;
    const QPointer<CacheFileStream> self(this);
    while (self && !m_pending.empty()) {
        Item item = std::move(m_pending.front());
        m_pending.pop_front();
        if (const auto *value = std::get_if<FileResponse>(&item)) {
            Q_EMIT response(*value);
        } else if (const auto *error = std::get_if<CacheError>(&item)) {
            Q_EMIT failed(*error);
        } else {
            m_finished = true;
            Q_EMIT finished();
            if (self && !parent())
                deleteLater();
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct CustomCacheManager::Transfer {
    QString url;
    QString file;
    std::vector<Subscriber> subscribers;
    int slot = -1;
    QNetworkReply *reply = nullptr;
    QFile part;
    std::unique_ptr<ClockTimer> watchdog;
    qint64 lastDataAtMs = 0;
    qint64 received = 0;
    std::optional<qint64> total;
    bool statusChecked = false;
    bool done = false;
    std::optional<DownloadProgress> lastProgress;
    qint64 reportedPermille = -1;
    qint64 reportedBytes = -1;
};

CustomCacheManager::CustomCacheManager(Options options, QObject *parent)
    : QObject(parent),
      m_dir(QDir(options.directory.isEmpty() ? defaultDirectory() : options.directory).absolutePath()),
      m_clock(options.clock ? std::move(options.clock) : processClock()),
      m_slotBusy(maxConcurrentDownloads, false)
{
    m_managers.resize(maxConcurrentDownloads, nullptr);
    const qint64 wallNow = options.wallTimeNowMs.value_or(QDateTime::currentMSecsSinceEpoch());
    m_wallOffsetMs = wallNow - m_clock->nowMs();
    loadIndex();
}

CustomCacheManager::~CustomCacheManager()
{
    // Nothing half-downloaded stays behind; whoever still listens hears that the cache went.
    const auto transfers = m_transfers;
    for (const auto &t : transfers) {
        t->done = true;
        dropWatchdog(*t);
        if (t->reply) {
            t->reply->disconnect(this);
            if (t->reply->error() == QNetworkReply::NoError)
                t->reply->abort();
        }
        t->part.close();
        QFile::remove(t->part.fileName());
        for (const Subscriber &s : t->subscribers) {
            if (!s.stream || !QCoreApplication::instance())
                continue;
            if (s.loud)
                s.stream->post(
                    CacheError{t->url, CacheError::Kind::Aborted, 0, QStringLiteral("The cache was closed")});
            s.stream->post(std::monostate{});
        }
    }
    m_transfers.clear();
    if (m_saveQueued)
        saveIndex();
}

QString CustomCacheManager::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/zenvaro/") +
           QLatin1String(key);
}

std::shared_ptr<CustomCacheManager> CustomCacheManager::instance()
{
    return sl.get<CustomCacheManager>();
}

QString CustomCacheManager::indexPath() const
{
    return m_dir + QLatin1Char('/') + QLatin1String(key) + QStringLiteral(".json");
}

bool CustomCacheManager::isFetchable(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

QString CustomCacheManager::fileNameFor(const QString &url)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
    return hashOf(url) + (plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString());
}

qint64 CustomCacheManager::wallNowMs() const
{
    return m_clock->nowMs() + m_wallOffsetMs;
}

qint64 CustomCacheManager::nextTouch()
{
    // Strictly increasing, so that two uses within a millisecond still have an order.
    m_lastTouch = std::max(wallNowMs(), m_lastTouch + 1);
    return m_lastTouch;
}

QString CustomCacheManager::pathOf(const QString &file) const
{
    return m_dir + QLatin1Char('/') + file;
}

QString CustomCacheManager::recordPathOf(const QString &file) const
{
    return m_dir + QLatin1Char('/') + file.section(QLatin1Char('.'), 0, 0) + kRecordSuffix;
}

CachedFile CustomCacheManager::fileOf(const Row &row) const
{
    return CachedFile{row.url, pathOf(row.file), row.size, row.validTillMs};
}

// --- index -----------------------------------------------------------------------------------

namespace {

Json rowJson(const QString &url, const QString &file, qint64 size, qint64 validTill, qint64 touched)
{
    return Json{{"url", url.toStdString()},
                {"file", file.toStdString()},
                {"size", size},
                {"validTill", validTill},
                {"touched", touched}};
}

// One row as written in the index and in a record; none when a field is missing or mistyped.
template <typename Row>
std::optional<Row> rowFrom(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto url = value.find("url");
    const auto file = value.find("file");
    const auto size = value.find("size");
    const auto validTill = value.find("validTill");
    const auto touched = value.find("touched");
    if (url == value.end() || !url->is_string() || file == value.end() || !file->is_string() || size == value.end() ||
        !isWhole(*size) || validTill == value.end() || !isWhole(*validTill) || touched == value.end() ||
        !isWhole(*touched) || size->get<qint64>() < 0)
        return std::nullopt;
    return Row{QString::fromStdString(url->get<std::string>()), QString::fromStdString(file->get<std::string>()),
               size->get<qint64>(), validTill->get<qint64>(), touched->get<qint64>()};
}

} // namespace

bool CustomCacheManager::readIndex(const QByteArray &data, QHash<QString, Row> &rows) const
{
    const Json doc = Json::parse(data.constData(), data.constData() + data.size(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    const auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array())
        return false;
    for (const Json &entry : *entries) {
        auto row = rowFrom<Row>(entry);
        if (!row)
            return false;
        rows.insert(row->url, std::move(*row));
    }
    return true;
}

void CustomCacheManager::loadIndex()
{
    if (!makePrivateFolder(m_dir))
        qCWarning(lcUtil).noquote() << "Video cache: the folder can't be made:" << m_dir;

    bool rewrite = false;
    const std::optional<QByteArray> data = readAll(indexPath());
    QHash<QString, Row> rows;
    if (data && readIndex(*data, rows)) {
        m_rows = std::move(rows);
    } else {
        if (data) {
            // Kept for a look; one set-aside copy is enough.
            qCWarning(lcUtil) << "Video cache: the index is damaged; it is rebuilt from the files' records";
            QFile::remove(indexPath() + kSetAsideSuffix);
            QFile::rename(indexPath(), indexPath() + kSetAsideSuffix);
        }
        rebuildFromRecords();
        rewrite = true;
    }

    // A row counts only when its file is the one its address names and still has its size: an index
    // row never names a path of its own, and a copy changed behind the cache's back is not played.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const Row &row = it.value();
        const QFileInfo file(pathOf(row.file));
        if (!isFetchable(row.url) || row.file != fileNameFor(row.url) || !file.isFile() || file.size() != row.size) {
            // Its file and record, if any, are no longer indexed: removeStrays() takes them.
            qCWarning(lcUtil).noquote() << "Video cache: dropped an entry whose file is missing or changed:"
                                        << forLog(row.url);
            it = m_rows.erase(it);
            rewrite = true;
            continue;
        }
        m_lastTouch = std::max(m_lastTouch, row.touchedMs);
        ++it;
    }
    // Records follow the index (a crash between writing one and the other leaves them apart).
    for (const Row &row : std::as_const(m_rows)) {
        const std::optional<QByteArray> record = readAll(recordPathOf(row.file));
        std::optional<Row> written;
        if (record) {
            const Json value = Json::parse(record->constData(), record->constData() + record->size(), nullptr, false);
            written = rowFrom<Row>(value);
        }
        if (!written || written->url != row.url || written->size != row.size || written->validTillMs != row.validTillMs)
            writeRecord(row);
    }
    removeStrays();
    if (m_rows.size() > maxNrOfCacheObjects) {
        evict();
        rewrite = true;
    }
    if (rewrite && !saveIndex())
        qCWarning(lcUtil).noquote() << "Video cache: the index can't be written:" << indexPath();
}

void CustomCacheManager::rebuildFromRecords()
{
    m_rows.clear();
    const QFileInfoList records =
        QDir(m_dir).entryInfoList({QStringLiteral("*") + kRecordSuffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : records) {
        const std::optional<QByteArray> data = readAll(info.absoluteFilePath());
        if (!data)
            continue;
        const Json value = Json::parse(data->constData(), data->constData() + data->size(), nullptr, false);
        std::optional<Row> row = rowFrom<Row>(value);
        // Checked like an index row in loadIndex().
        if (row && QFileInfo(recordPathOf(row->file)).fileName() == info.fileName())
            m_rows.insert(row->url, std::move(*row));
    }
}

void CustomCacheManager::removeStrays()
{
    QSet<QString> kept{QFileInfo(indexPath()).fileName(), QFileInfo(indexPath()).fileName() + kSetAsideSuffix};
    for (const Row &row : std::as_const(m_rows)) {
        kept.insert(row.file);
        kept.insert(QFileInfo(recordPathOf(row.file)).fileName());
    }
    const QFileInfoList files = QDir(m_dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : files) {
        if (kept.contains(info.fileName())) {
            makePrivateFile(info.absoluteFilePath()); // also one an earlier version left readable
            continue;
        }
        if (QFile::remove(info.absoluteFilePath()))
            qCDebug(lcUtil).noquote() << "Video cache: removed a leftover file:" << info.fileName();
        else
            qCWarning(lcUtil).noquote() << "Video cache: a leftover file can't be removed:" << info.fileName();
    }
}

bool CustomCacheManager::saveIndex()
{
    m_saveQueued = false;
    // Least recently used first, so that the file reads in the order of eviction.
    std::vector<const Row *> ordered;
    ordered.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        ordered.push_back(&row);
    std::sort(ordered.begin(), ordered.end(), [](const Row *a, const Row *b) { return a->touchedMs < b->touchedMs; });
    Json entries = Json::array();
    for (const Row *row : ordered)
        entries.push_back(rowJson(row->url, row->file, row->size, row->validTillMs, row->touchedMs));
    const Json doc{{"key", key}, {"version", kIndexVersion}, {"entries", std::move(entries)}};
    if (!makePrivateFolder(m_dir) || !writeAtomically(indexPath(), QByteArray::fromStdString(doc.dump(1)))) {
        qCWarning(lcUtil).noquote() << "Video cache: the index can't be written:" << indexPath();
        return false;
    }
    return true;
}

void CustomCacheManager::scheduleSave()
{
    // Uses only move entries within the order; they are written once per turn of the event loop.
    if (m_saveQueued)
        return;
    m_saveQueued = true;
    QTimer::singleShot(0, this, [this] {
        if (m_saveQueued)
            saveIndex();
    });
}

bool CustomCacheManager::writeRecord(const Row &row)
{
    const Json value = rowJson(row.url, row.file, row.size, row.validTillMs, row.touchedMs);
    if (writeAtomically(recordPathOf(row.file), QByteArray::fromStdString(value.dump())))
        return true;
    qCWarning(lcUtil).noquote() << "Video cache: the record of an entry can't be written:" << row.file;
    return false;
}

void CustomCacheManager::removeEntry(const QString &url)
{
    const auto it = m_rows.constFind(url);
    if (it == m_rows.cend())
        return;
    QFile::remove(pathOf(it->file));
    QFile::remove(recordPathOf(it->file));
    m_rows.erase(it);
}

void CustomCacheManager::evict()
{
    while (m_rows.size() > maxNrOfCacheObjects) {
        auto oldest = m_rows.cbegin();
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
            if (it->touchedMs < oldest->touchedMs)
                oldest = it;
        qCDebug(lcUtil).noquote() << "Video cache: removed the least recently used entry:" << forLog(oldest->url);
        removeEntry(oldest->url);
    }
}

// --- look-up ---------------------------------------------------------------------------------

std::optional<CachedFile> CustomCacheManager::getFileFromCache(const QString &key)
{
    const auto it = m_rows.find(key);
    if (it == m_rows.end())
        return std::nullopt;
    const QFileInfo file(pathOf(it->file));
    if (!file.isFile() || file.size() != it->size) {
        qCWarning(lcUtil).noquote() << "Video cache: dropped an entry whose file is missing or changed:" << forLog(key);
        removeEntry(key);
        saveIndex();
        return std::nullopt;
    }
    it->touchedMs = nextTouch();
    scheduleSave();
    return fileOf(*it);
}

// --- download stream -------------------------------------------------------------------------

CacheFileStream *CustomCacheManager::getFileStream(const QString &url, QObject *owner)
{
    auto *stream = new CacheFileStream(url, owner);
    if (!isFetchable(url)) {
        qCWarning(lcUtil) << "Video cache: refused an address that is not http or https";
        stream->post(CacheError{url, CacheError::Kind::UnsupportedAddress, 0,
                                QStringLiteral("Only http and https addresses are downloaded")});
        stream->post(std::monostate{});
        return stream;
    }
    if (const std::optional<CachedFile> stored = getFileFromCache(url)) {
        stream->post(FileResponse(*stored));
        if (wallNowMs() < stored->validTillMs) {
            stream->post(std::monostate{});
            return stream;
        }
        attach(url, stream, false);
        return stream;
    }
    attach(url, stream, true);
    return stream;
}

bool CustomCacheManager::isDownloading(const QString &url) const
{
    return m_transfers.contains(url);
}

int CustomCacheManager::runningDownloads() const
{
    return int(std::count(m_slotBusy.cbegin(), m_slotBusy.cend(), true));
}

int CustomCacheManager::queuedDownloads() const
{
    return int(m_queue.size());
}

void CustomCacheManager::attach(const QString &url, CacheFileStream *stream, bool loud)
{
    if (const auto it = m_transfers.constFind(url); it != m_transfers.cend()) {
        Transfer &t = **it;
        t.subscribers.push_back({stream, loud});
        if (loud && t.lastProgress)
            stream->post(FileResponse(*t.lastProgress));
        return;
    }
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->file = fileNameFor(url);
    t->subscribers.push_back({stream, loud});
    m_transfers.insert(url, t);
    m_queue.push_back(url);
    startQueued();
}

void CustomCacheManager::startQueued()
{
    while (!m_queue.empty()) {
        const auto free = std::find(m_slotBusy.begin(), m_slotBusy.end(), false);
        if (free == m_slotBusy.end())
            return;
        const QString url = m_queue.front();
        m_queue.pop_front();
        const auto it = m_transfers.constFind(url);
        if (it == m_transfers.cend())
            continue;
        start(*it, int(free - m_slotBusy.begin()));
    }
}

QNetworkAccessManager *CustomCacheManager::manager(int slot)
{
    // One manager per slot: a manager opens at most six connections to one host, and the videos
    // usually come from one.
    if (!m_managers[slot]) {
        m_managers[slot] = new CacheNetworkAccessManager(this);
    }
    return m_managers[slot];
}

void CustomCacheManager::start(std::shared_ptr<Transfer> transfer, int slot)
{
    Transfer &t = *transfer;
    keepTransferBuffersMapped();
    m_slotBusy[slot] = true;
    t.slot = slot;
    t.part.setFileName(pathOf(t.file) + kPartSuffix);
    if (!makePrivateFolder(m_dir) || !t.part.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        !t.part.setPermissions(PrivateFilePermissions)) {
        fail(t, CacheError::Kind::Disk, t.part.errorString());
        return;
    }

    QNetworkRequest request(QUrl(t.url, QUrl::StrictMode));
    // The announced length must be the length written: no transparent decompression.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    t.reply = manager(slot)->get(request);
    t.reply->setReadBufferSize(kReplyBuffer);
    // Each handler holds the transfer while it runs: ending it drops it from m_transfers.
    const std::weak_ptr<Transfer> weak = transfer;
    connect(t.reply, &QNetworkReply::readyRead, this, [this, weak] {
        if (const auto held = weak.lock())
            onData(*held);
    });
    connect(t.reply, &QNetworkReply::finished, this, [this, weak] {
        if (const auto held = weak.lock())
            onFinished(*held);
    });

    t.lastDataAtMs = m_clock->nowMs();
    t.watchdog = std::make_unique<ClockTimer>(m_clock);
    t.watchdog->setRepeat(true);
    t.watchdog->setInterval(1000);
    connect(t.watchdog.get(), &ClockTimer::triggered, this, [this, weak] {
        if (const auto held = weak.lock())
            onStallTick(*held);
    });
    t.watchdog->start();
    qCDebug(lcUtil).noquote() << "Video cache: download started:" << forLog(t.url);
}

bool CustomCacheManager::checkStatus(Transfer &t)
{
    t.statusChecked = true;
    const QVariant status = t.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        fail(t, CacheError::Kind::Network, t.reply->errorString());
        return false;
    }
    const int code = status.toInt();
    // The cache never asks for a range, so a partial answer is not the file.
    if (code < 200 || code > 299 || code == 206) {
        fail(t, CacheError::Kind::HttpStatus, QStringLiteral("HTTP status %1").arg(code), code);
        return false;
    }
    const QVariant length = t.reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() >= 0)
        t.total = length.toLongLong();
    return true;
}

void CustomCacheManager::onData(Transfer &t)
{
    if (t.done || !t.reply)
        return;
    if (!t.statusChecked && !checkStatus(t))
        return;
    bool any = false;
    if (!m_chunk)
        m_chunk = std::make_unique<char[]>(kTransferChunk);
    while (t.reply->bytesAvailable() > 0) {
        const qint64 n = t.reply->read(m_chunk.get(), kTransferChunk);
        if (n <= 0)
            break;
        any = true;
        if (t.part.write(m_chunk.get(), n) != n) {
            fail(t, CacheError::Kind::Disk, t.part.errorString());
            return;
        }
        t.received += n;
    }
    if (!any)
        return;
    t.lastDataAtMs = m_clock->nowMs();

    // At most one report per thousandth of the file (or per step without a length).
    bool report = false;
    if (t.total && *t.total > 0) {
        const qint64 permille = std::min<qint64>(1000, t.received * 1000 / *t.total);
        report = permille > t.reportedPermille;
        if (report)
            t.reportedPermille = permille;
    } else {
        report = t.reportedBytes < 0 || t.received - t.reportedBytes >= kProgressStepWithoutTotal;
    }
    if (!report)
        return;
    t.reportedBytes = t.received;
    t.lastProgress = DownloadProgress{t.url, t.received, t.total};
    for (const Subscriber &s : t.subscribers)
        if (s.loud && s.stream)
            s.stream->post(FileResponse(*t.lastProgress));
}

void CustomCacheManager::onFinished(Transfer &t)
{
    if (t.done)
        return;
    onData(t); // what is still buffered
    if (t.done)
        return;
    const QNetworkReply::NetworkError error = t.reply->error();
    if (!t.statusChecked) {
        if (error != QNetworkReply::NoError &&
            !t.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            fail(t, CacheError::Kind::Network, t.reply->errorString());
            return;
        }
        if (!checkStatus(t))
            return;
    }
    if (t.total && t.received != *t.total) {
        fail(t, CacheError::Kind::Incomplete,
             QStringLiteral("%1 of %2 bytes arrived (%3)").arg(t.received).arg(*t.total).arg(t.reply->errorString()));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(t, CacheError::Kind::Network, t.reply->errorString());
        return;
    }
    complete(t);
}

void CustomCacheManager::onStallTick(Transfer &t)
{
    if (!t.done && m_clock->nowMs() - t.lastDataAtMs >= std::chrono::milliseconds(stallTimeout).count())
        fail(t, CacheError::Kind::TimedOut,
             QStringLiteral("No data for %1 s").arg(std::chrono::seconds(stallTimeout).count()));
}

void CustomCacheManager::fail(Transfer &t, CacheError::Kind kind, QString message, int status)
{
    t.done = true;
    dropWatchdog(t);
    if (t.reply) {
        t.reply->disconnect(this);
        // An error status is also an error of the reply, which the network reports once its (small)
        // error page has arrived; aborting before that would make it a second error. So such a reply
        // ends by itself, its page dropped.
        const bool replyFails = t.reply->error() != QNetworkReply::NoError || status >= 400;
        if (!replyFails) {
            t.reply->abort();
            t.reply->deleteLater();
        } else if (t.reply->isFinished()) {
            t.reply->deleteLater();
        } else {
            connect(t.reply, &QNetworkReply::finished, t.reply, &QObject::deleteLater);
            connect(t.reply, &QNetworkReply::readyRead, t.reply,
                    [reply = t.reply] { reply->skip(reply->bytesAvailable()); });
        }
        t.reply = nullptr;
    }
    t.part.close();
    if (t.part.exists() && !t.part.remove())
        qCWarning(lcUtil).noquote() << "Video cache: a partial file can't be removed:" << t.part.fileName();
    qCWarning(lcUtil).noquote() << "Video cache: download failed:" << forLog(t.url) << "-"
                                << addressesRedacted(message);

    const CacheError error{t.url, kind, status, std::move(message)};
    for (const Subscriber &s : t.subscribers) {
        if (!s.stream)
            continue;
        if (s.loud)
            s.stream->post(error);
        s.stream->post(std::monostate{});
    }
    finishTransfer(t.url);
}

void CustomCacheManager::complete(Transfer &t)
{
    t.done = true;
    dropWatchdog(t);
    t.reply->disconnect(this);
    t.reply->deleteLater();
    t.reply = nullptr;
    t.part.close();

    // rename(2) replaces the older copy in one step: a reader has the old file or the new one.
    const QString target = pathOf(t.file);
    if (std::rename(QFile::encodeName(t.part.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        t.done = false;
        fail(t, CacheError::Kind::Disk, QStringLiteral("The download can't be moved into place"));
        return;
    }
    Row row{t.url, t.file, t.received, wallNowMs() + std::chrono::milliseconds(stalePeriod).count(), nextTouch()};
    m_rows.insert(row.url, row);
    writeRecord(row);
    evict();
    saveIndex();
    qCDebug(lcUtil).noquote() << "Video cache: stored" << t.received << "bytes of" << forLog(t.url);

    // The last report says where it ended, also when the steps skipped it (no length announced).
    const DownloadProgress last{t.url, t.received, t.total};
    const bool reportLast = t.lastProgress != last;
    const CachedFile file = fileOf(row);
    for (const Subscriber &s : t.subscribers) {
        if (!s.stream)
            continue;
        if (s.loud && reportLast)
            s.stream->post(FileResponse(last));
        s.stream->post(FileResponse(file));
        s.stream->post(std::monostate{});
    }
    finishTransfer(t.url);
}

void CustomCacheManager::dropWatchdog(Transfer &t)
{
    // It may be the timer whose tick is running.
    if (ClockTimer *timer = t.watchdog.release()) {
        timer->stop();
        timer->disconnect(this);
        timer->deleteLater();
    }
}

void CustomCacheManager::finishTransfer(const QString &url)
{
    const auto it = m_transfers.find(url);
    if (it == m_transfers.end())
        return;
    const std::shared_ptr<Transfer> t = *it; // alive until this returns
    m_transfers.erase(it);
    if (t->slot >= 0)
        m_slotBusy[t->slot] = false;
    else
        m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), url), m_queue.end());
    startQueued();
}

} // namespace zen
