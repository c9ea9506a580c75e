#pragma once
// The video cache: class videos downloaded for offline play, one folder on disk with a JSON index,
// both named by the cache's key ("ZenvaroVideosKey"). The address of a video is its key.
//
// What it promises, whatever fails or crashes:
//  - only complete copies are stored. A download streams into "<file>.part" and replaces the entry
//    only after a 2xx answer whose body has exactly the length the server announced (any length when
//    it announced none). A bad status, a cut body, a full disk or a stalled transfer removes the .part
//    and leaves an older copy and its index row as they were;
//  - the index is replaced atomically; a damaged one is set aside and rebuilt from the small record
//    kept beside each file; leftover .part files and files the index does not know go at start;
//  - one transfer per address: a second request joins the running one. Transfers belong to the
//    cache, not to whoever asked, so closing a dialog or leaving a screen does not stop them;
//  - at most `maxConcurrentDownloads` transfers run at once, the others wait in arrival order.
//
// Only http and https addresses are fetched. Everything runs on the thread that made the cache.
#include "core/clock/clock.h"

#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace zen {

// A stored copy of one address.
struct CachedFile {
    QString url;            // the address it was downloaded from: the entry's key
    QString path;           // the local file (absolute)
    qint64 size = 0;        // bytes
    qint64 validTillMs = 0; // wall time (ms since the epoch) from which the copy counts as stale

    bool operator==(const CachedFile &) const = default;
};

// How far a download has got.
struct DownloadProgress {
    QString url;
    qint64 downloaded = 0;
    std::optional<qint64> totalSize; // when the server announced a length

    // downloaded / total in [0, 1]; 0 without a total or when more than it arrived.
    double fraction() const;
    bool operator==(const DownloadProgress &) const = default;
};

// Why a download stream ended without a file.
struct CacheError {
    enum class Kind {
        UnsupportedAddress, // not an absolute http or https address with a host
        HttpStatus,         // an answer other than 2xx (httpStatus holds it)
        Incomplete,         // fewer or more bytes than the announced length
        Network,            // refused, reset, unreachable, TLS ...
        Disk,               // the folder or the file could not be written (disk full, ...)
        TimedOut,           // no data for `CustomCacheManager::stallTimeout`
        Aborted,            // the cache was closed first
    };
    QString url;
    Kind kind = Kind::Network;
    int httpStatus = 0;
    QString message; // for the log, never for the screen

    bool operator==(const CacheError &) const = default;
};

// One value of a download stream: progress, or the stored file.
using FileResponse = std::variant<DownloadProgress, CachedFile>;

// The events of one request for an address, in order: `response` zero or more times, then at most
// one `failed`, then `finished` exactly once. Nothing is emitted from inside getFileStream(), so
// connect right after the call. Deleting the stream only stops its events; the transfer goes on.
// A stream without a parent deletes itself after `finished`.
class CacheFileStream : public QObject {
    Q_OBJECT
public:
    const QString &url() const { return m_url; }
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void response(const zen::FileResponse &value);
    void failed(const zen::CacheError &error);
    void finished();

private:
    friend class CustomCacheManager;
    CacheFileStream(QString url, QObject *parent);

    using Item = std::variant<FileResponse, CacheError, std::monostate>; // monostate: the end
    void post(Item item);
    void flush();

    QString m_url;
    std::deque<Item> m_pending;
    bool m_flushQueued = false;
    bool m_ended = false;    // the end has been posted
    bool m_finished = false; // ... and emitted
};

class CustomCacheManager : public QObject {
    Q_OBJECT
public:
    // Names the folder and its index.
    static constexpr const char *key = "ZenvaroVideosKey";
    // An entry older than this is stale: a download stream gives it and then fetches it again.
    static constexpr std::chrono::seconds stalePeriod{86400};
    // Beyond this many entries the least recently used go.
    static constexpr int maxNrOfCacheObjects = 100;
    static constexpr int maxConcurrentDownloads = 10;
    // A transfer that receives nothing for this long fails.
    static constexpr std::chrono::seconds stallTimeout{30};

    struct Options {
        QString directory;            // empty: defaultDirectory(); the folder belongs to the cache
        std::shared_ptr<Clock> clock; // none: the process clock
        // The wall time (ms since the epoch) at the clock's current reading; none: the system's.
        // Ages are kept in wall time (they outlive the process) and advance with the clock.
        std::optional<qint64> wallTimeNowMs;
    };

    explicit CustomCacheManager(Options options = {}, QObject *parent = nullptr);
    ~CustomCacheManager() override;

    // <XDG cache>/zenvaro/ZenvaroVideosKey
    static QString defaultDirectory();
    // The process-wide cache, from `sl`.
    static std::shared_ptr<CustomCacheManager> instance();

    QString directory() const { return m_dir; }
    // <directory>/ZenvaroVideosKey.json
    QString indexPath() const;

    // The look-up: the stored copy of `key` whatever its age (a stale copy still plays offline), or
    // none. A copy whose file went missing or changed size is dropped here. Counts as a use.
    std::optional<CachedFile> getFileFromCache(const QString &key);

    // The download stream of `url`: with a stored copy, that copy first; then, when there was none or
    // it is stale, a download. Without a stored copy the stream reports progress, then gives the new
    // file or fails; after a stale copy it reports nothing more than the new file, and a failed
    // refresh ends it quietly (the copy stays). `owner` becomes the stream's parent.
    CacheFileStream *getFileStream(const QString &url, QObject *owner = nullptr);

    bool isDownloading(const QString &url) const;
    int runningDownloads() const;
    int queuedDownloads() const;

    // An absolute http or https address with a host.
    static bool isFetchable(const QString &url);
    // The entry's file name inside the folder: a hash of the address, and its extension when plain.
    static QString fileNameFor(const QString &url);

private:
    struct Row {
        QString url;
        QString file;
        qint64 size = 0;
        qint64 validTillMs = 0;
        qint64 touchedMs = 0;
    };
    struct Subscriber {
        QPointer<CacheFileStream> stream;
        bool loud; // no stored copy was given: progress and errors too
    };
    struct Transfer;

    qint64 wallNowMs() const;
    qint64 nextTouch();
    CachedFile fileOf(const Row &row) const;
    QString pathOf(const QString &file) const;
    QString recordPathOf(const QString &file) const;

    void loadIndex();
    bool readIndex(const QByteArray &data, QHash<QString, Row> &rows) const;
    void rebuildFromRecords();
    void removeStrays();
    bool saveIndex();
    bool writeRecord(const Row &row);
    void removeEntry(const QString &url);
    void evict();

    void attach(const QString &url, CacheFileStream *stream, bool loud);
    void startQueued();
    void start(std::shared_ptr<Transfer> transfer, int slot);
    void onData(Transfer &t);
    void onFinished(Transfer &t);
    void onStallTick(Transfer &t);
    bool checkStatus(Transfer &t);
    void fail(Transfer &t, CacheError::Kind kind, QString message, int status = 0);
    void complete(Transfer &t);
    void dropWatchdog(Transfer &t);
    void finishTransfer(const QString &url);
    QNetworkAccessManager *manager(int slot);

    void scheduleSave();

    QString m_dir;
    std::shared_ptr<Clock> m_clock;
    qint64 m_wallOffsetMs = 0; // wall time = clock + offset
    qint64 m_lastTouch = 0;
    QHash<QString, Row> m_rows;
    QHash<QString, std::shared_ptr<Transfer>> m_transfers;
    std::deque<QString> m_queue;
    std::vector<QNetworkAccessManager *> m_managers; // one per slot, made on first use
    std::vector<bool> m_slotBusy;
    std::unique_ptr<char[]> m_chunk; // what onData() moves from a reply to its file
    bool m_saveQueued = false;
};

} // namespace zen

Q_DECLARE_METATYPE(zen::FileResponse)
Q_DECLARE_METATYPE(zen::CacheError)
