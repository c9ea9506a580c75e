// The video cache against the stand-in's download faults, with a manual clock: only complete copies
// are stored, a stale copy is given first and kept when its refresh fails, the least recently used
// entry goes first, ten transfers at most run at once and one address has one transfer, a damaged
// index is rebuilt, and a download killed mid-way leaves no trace.
#include "core/clock/manual_clock.h"
#include "core/di/service_locator.h"
#include "core/util/custom_cache_manager.h"
#include "dev_server.h"
#include "injection_container.h"
#include "service_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

using namespace zen;
using devserver::DevServer;
using devserver::DownloadFault;
using Kind = CacheError::Kind;

namespace {

// One day is 86,400,000 ms, the lifetime these tests expect of a stored copy: one stored at wall
// time t carries validTillMs t + kDay.
constexpr qint64 kDay = 24LL * 3600 * 1000;

// The same seed gives the same bytes, so a body can be compared after its trip through server and
// cache, and different seeds tell an older body from a newer one.
QByteArray randomBytes(qint64 n, quint32 seed)
{
    // Left unfilled because the loop writes each byte before it is read.
    QByteArray out(n, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (qint64 i = 0; i < n; ++i)
        out[i] = char(gen.generate() & 0xff);
    return out;
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// checks QFileInfo::exists() as well.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY and QCOMPARE leave by a bare return. A failed check marks the
// running test as failed but ends only this helper; the caller goes on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write counts as a failure too. The destructor of f then closes the file, so the data
    // is there once the call returns.
    QCOMPARE(f.write(data), data.size());
}

// Gives bare names, not paths, and leaves out subfolders. Hidden files are included, so a leftover
// with a leading dot would still show up in the counts.
QStringList filesIn(const QString &dir, const QString &pattern = QStringLiteral("*"))
{
    return QDir(dir).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// The index as JSON; discarded when it does not parse.
nlohmann::json indexOf(const CustomCacheManager &cache)
{
    // The arguments after the range are no callback and no exceptions: broken text then gives a
    // discarded value, for which is_object() is false, instead of a throw.
    const QByteArray data = readFile(cache.indexPath());
    return nlohmann::json::parse(data.constData(), data.constData() + data.size(), nullptr, false);
}

// An unreadable index and one without rows both give an empty list, so tests that care about the
// difference also check that indexOf() is an object.
QStringList indexedUrls(const CustomCacheManager &cache)
{
    QStringList out;
    const auto doc = indexOf(cache);
    // The lookup of "entries" must come first: operator[] on a const JSON object requires the key
    // to exist.
    if (doc.is_object() && doc.contains("entries"))
        for (const auto &e : doc["entries"])
            out << QString::fromStdString(e["url"].get<std::string>());
    return out;
}

// Everything one stream said, in order.
struct Recording {
    // File and progress events share this one list, so their order relative to each other is kept;
    // files() and progress() each pick out one kind.
    QList<FileResponse> responses;
    QList<CacheError> errors;
    // A count instead of a flag, so that a stream finishing twice would be noticed.
    int finishedCount = 0;
    // Entry i belongs to files().at(i), since record() adds one for each file event. The bytes are
    // read at that moment because a refresh may later replace what lies at the path.
    QList<QByteArray> contentAtFile; // the file's bytes when each file event arrived

    QList<CachedFile> files() const
    {
        QList<CachedFile> out;
        for (const auto &r : responses)
            if (const auto *f = std::get_if<CachedFile>(&r))
                out << *f;
        return out;
    }
    QList<DownloadProgress> progress() const
    {
        QList<DownloadProgress> out;
        for (const auto &r : responses)
            if (const auto *p = std::get_if<DownloadProgress>(&r))
                out << *p;
        return out;
    }
};

// The lambdas share ownership of the recording, so it stays readable after the stream is deleted,
// and the stream as context ends the connections with it. Call this before control returns to the
// event loop, or events sent in between are missed.
std::shared_ptr<Recording> record(CacheFileStream *stream)
{
    auto rec = std::make_shared<Recording>();
    QObject::connect(stream, &CacheFileStream::response, stream, [rec](const FileResponse &r) {
        rec->responses << r;
        if (const auto *f = std::get_if<CachedFile>(&r))
            rec->contentAtFile << readFile(f->path);
    });
    QObject::connect(stream, &CacheFileStream::failed, stream, [rec](const CacheError &e) { rec->errors << e; });
    QObject::connect(stream, &CacheFileStream::finished, stream, [rec] { ++rec->finishedCount; });
    return rec;
}

} // namespace

// Each test function and each data row runs with its own media folder, cache folder, server and
// clock. Destroying a cache and making another on the same folder stands for a restart of the
// program.
class VideoCacheTest : public QObject {
    Q_OBJECT

private:
    // What the server hands out under /media/; tests change a "remote" video by writing here.
    std::unique_ptr<QTemporaryDir> m_media;
    std::unique_ptr<QTemporaryDir> m_cacheDir;
    std::unique_ptr<DevServer> m_server;
    // Shared with the caches from makeCache(), so advance() moves their time along with the times
    // the tests calculate.
    std::shared_ptr<ManualClock> m_clock;
    const qint64 m_wallStart = 1700000000000LL; // a fixed wall time, so ages are exact

    // Valid only while m_server listens, as the port belongs to this run. Adding a query such as
    // ?n=2 to the name gives another address for the same served file, which the tests use to
    // create many entries cheaply.
    QString url(const QString &name) const { return m_server->baseUrl().toString() + QStringLiteral("/media/") + name; }
    QString mediaPath(const QString &name) const { return m_media->filePath(name); }

    // The last option ties wall time to the manual clock: at the initial 5000 ms it is
    // 1700000005000, and a copy stored then is valid till 1700086405000. A cache made after
    // advance() continues on the same time line.
    std::unique_ptr<CustomCacheManager> makeCache()
    {
        return std::make_unique<CustomCacheManager>(
            CustomCacheManager::Options{m_cacheDir->path(), m_clock, m_wallStart + m_clock->nowMs()});
    }

    // Runs a stream to its end.
    std::shared_ptr<Recording> fetch(CustomCacheManager &cache, const QString &address, int timeoutMs = 10000)
    {
        CacheFileStream *stream = cache.getFileStream(address, this);
        // Recorder and quit connection must both be in place before the loop runs. A finish sent
        // before exec() would not stop the loop, and the call would wait for the whole timeout.
        auto rec = record(stream);
        QEventLoop loop;
        connect(stream, &CacheFileStream::finished, &loop, &QEventLoop::quit);
        // Runs on real time, not on m_clock, so a stream that never ends cannot hang the test run;
        // its recording then has a finishedCount of 0.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        // The recording holds no pointer to the stream and may be returned after this.
        delete stream;
        return rec;
    }

    void verifyNoPart() { QCOMPARE(filesIn(m_cacheDir->path(), QStringLiteral("*.part")), QStringList()); }

private Q_SLOTS:
    // Runs before each test function and each data row. A failed check here makes Qt Test skip the
    // test function itself.
    void init()
    {
        m_media = std::make_unique<QTemporaryDir>();
        m_cacheDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_media->isValid() && m_cacheDir->isValid());
        m_server = std::make_unique<DevServer>();
        m_server->setMediaDir(m_media->path());
        QVERIFY(m_server->listen(0) != 0);
        // Starting above zero makes the clock's reading matter in each expected time: leaving it
        // out would be 5000 ms off.
        m_clock = std::make_shared<ManualClock>(5000);
    }

    // Runs after failed tests too. The server goes first because it serves from the media folder
    // that is removed last.
    void cleanup()
    {
        m_server.reset();
        m_cacheDir.reset();
        m_media.reset();
    }

    // Pins the names on disk: with another key or folder, a new build would not find the videos
    // that an earlier one stored.
    void namesFolderAndIndexByKey()
    {
        QCOMPARE(QString::fromLatin1(CustomCacheManager::key), QStringLiteral("ZenvaroVideosKey"));
        QCOMPARE(CustomCacheManager::defaultDirectory(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/zenvaro/ZenvaroVideosKey"));
        const auto cache = makeCache();
        QCOMPARE(cache->indexPath(), m_cacheDir->path() + QStringLiteral("/ZenvaroVideosKey.json"));
        // A new folder gets a readable, empty index.
        const auto doc = indexOf(*cache);
        QVERIFY(doc.is_object());
        QCOMPARE(doc["key"].get<std::string>(), std::string("ZenvaroVideosKey"));
        QVERIFY(doc["entries"].empty());
    }

    // A status of 0 and a cutAfter of -1 leave that part of the answer alone, while a cutAfter of
    // 0 is a real cut before the first byte. The kind is read only in rows that are not stored, so
    // the 0 in the others is a filler.
    void downloadOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("kind");
        QTest::addRow("complete") << 0 << qint64(-1) << false << true << 0;
        QTest::addRow("404 with a page") << 404 << qint64(-1) << false << false << int(Kind::HttpStatus);
        QTest::addRow("500 with a page") << 500 << qint64(-1) << false << false << int(Kind::HttpStatus);
        QTest::addRow("body cut after 5000 bytes") << 0 << qint64(5000) << false << false << int(Kind::Incomplete);
        QTest::addRow("body cut before any byte") << 0 << qint64(0) << false << false << int(Kind::Incomplete);
        QTest::addRow("no length") << 0 << qint64(-1) << true << true << 0;
    }

    // Each row fetches the same 204,800 bytes under one fault, then looks at the outcome in four
    // places: the stream's events, the look-up, the index and the folder. Last, a second cache on
    // the same folder must agree.
    void downloadOutcome()
    {
        QFETCH(int, status);
        QFETCH(qint64, cutAfter);
        QFETCH(bool, noLength);
        QFETCH(bool, stored);
        QFETCH(int, kind);
        const QByteArray body = randomBytes(200 * 1024, 1);
        writeFile(mediaPath("class.mp4"), body);
        DownloadFault fault;
        fault.status = status;
        fault.cutAfter = cutAfter;
        fault.noLength = noLength;
        m_server->setDownloadFault("/media/class.mp4", fault);

        auto cache = makeCache();
        const auto rec = fetch(*cache, url("class.mp4"));
        verifyNoPart();
        if (stored) {
            QCOMPARE(rec->errors.size(), 0);
            QCOMPARE(rec->files().size(), 1);
            // The file must be the last response: no progress may follow once the copy is
            // announced.
            QVERIFY(std::holds_alternative<CachedFile>(rec->responses.last()));
            const CachedFile file = rec->files().first();
            QCOMPARE(file.url, url("class.mp4"));
            QCOMPARE(file.size, body.size());
            QCOMPARE(readFile(file.path), body);
            QCOMPARE(file.validTillMs, m_wallStart + m_clock->nowMs() + kDay);
            QVERIFY(!rec->progress().isEmpty());
            for (const DownloadProgress &p : rec->progress()) {
                QCOMPARE(p.url, url("class.mp4"));
                // Without a length from the server there is no total to report, so totalSize must
                // be empty, not zero.
                QCOMPARE(p.totalSize.has_value(), !noLength);
            }
            QCOMPARE(rec->progress().last().downloaded, body.size());
            QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::optional(file));
            QCOMPARE(indexedUrls(*cache), QStringList{url("class.mp4")});
        } else {
            QCOMPARE(rec->files().size(), 0);
            QCOMPARE(rec->errors.size(), 1);
            QCOMPARE(int(rec->errors.first().kind), kind);
            QCOMPARE(rec->errors.first().url, url("class.mp4"));
            // For the cut rows this expects 0: an incomplete body is reported by its kind alone,
            // without an HTTP status.
            QCOMPARE(rec->errors.first().httpStatus, status);
            QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::nullopt);
            QCOMPARE(indexedUrls(*cache), QStringList());
            // A failed download may leave neither a video nor a record behind; the index alone
            // remains.
            QCOMPARE(filesIn(m_cacheDir->path()), QStringList{"ZenvaroVideosKey.json"});
        }
        QCOMPARE(rec->finishedCount, 1);
        // A new cache on the folder sees the same.
        cache.reset();
        // The first cache is gone by now, so this answer can come only from what was written to
        // disk.
        QCOMPARE(makeCache()->getFileFromCache(url("class.mp4")).has_value(), stored);
    }

    // The row without a host has an accepted scheme, so a check of the scheme alone would let it
    // through.
    void refusesAddressesOtherThanHttp_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addRow("file") << "file:///etc/passwd";
        QTest::addRow("qrc") << "qrc:/assets/icons/play.svg";
        QTest::addRow("ftp") << "ftp://127.0.0.1/class.mp4";
        QTest::addRow("relative") << "media/class.mp4";
        QTest::addRow("no host") << "http:///media/class.mp4";
        QTest::addRow("empty") << "";
    }

    // A refusal arrives the same way as a failed download, as one error on a stream that then
    // ends, so callers need no second path for bad addresses.
    void refusesAddressesOtherThanHttp()
    {
        QFETCH(QString, address);
        auto cache = makeCache();
        const auto rec = fetch(*cache, address);
        QCOMPARE(rec->responses.size(), 0);
        QCOMPARE(rec->errors.size(), 1);
        QCOMPARE(rec->errors.first().kind, Kind::UnsupportedAddress);
        QCOMPARE(cache->getFileFromCache(address), std::nullopt);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void freshCopyIsGivenWithoutRequest()
    {
        writeFile(mediaPath("class.mp4"), randomBytes(10000, 2));
        auto cache = makeCache();
        const CachedFile first = fetch(*cache, url("class.mp4"))->files().value(0);
        QCOMPARE(m_server->requestCount("/media/class.mp4"), 1);
        // One millisecond of validity is left, the last moment at which the copy must still count
        // as fresh.
        m_clock->advance(kDay - 1);
        const auto again = fetch(*cache, url("class.mp4"));
        // A single response means the file alone, with no progress before it.
        QCOMPARE(again->responses.size(), 1);
        QCOMPARE(again->files().value(0), first);
        QCOMPARE(m_server->requestCount("/media/class.mp4"), 1);
        // Past its day the look-up still gives it: a stale copy plays offline.
        m_clock->advance(10 * kDay);
        QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::optional(first));
        QCOMPARE(m_server->requestCount("/media/class.mp4"), 1);
    }

    // The cut at 30,000 bytes falls half-way through the newer body of 60,000.
    void staleCopyIsGivenFirstAndRefreshed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<bool>("replaced");
        QTest::addRow("refresh succeeds") << 0 << qint64(-1) << true;
        QTest::addRow("refresh answers 404") << 404 << qint64(-1) << false;
        QTest::addRow("refresh answers 500") << 500 << qint64(-1) << false;
        QTest::addRow("refresh is cut short") << 0 << qint64(30000) << false;
    }

    // The stale copy comes first, then the same stream stays open until the refresh has ended. A
    // refresh that works adds a second file event; one that fails adds nothing, not even an error,
    // since the caller already has a copy to play.
    void staleCopyIsGivenFirstAndRefreshed()
    {
        QFETCH(int, status);
        QFETCH(qint64, cutAfter);
        QFETCH(bool, replaced);
        const QByteArray older = randomBytes(50000, 3);
        // Differs from the older body in both length and content, so either check shows which one
        // is on disk.
        const QByteArray newer = randomBytes(60000, 4);
        writeFile(mediaPath("class.mp4"), older);
        auto cache = makeCache();
        const CachedFile old = fetch(*cache, url("class.mp4"))->files().value(0);
        // Copied by value, because the JSON it comes from is a temporary that ends with this
        // statement.
        const auto rowBefore = indexOf(*cache)["entries"][0];

        // The clock has not moved since the first fetch, so this is exactly 1 ms past the validity
        // of the copy.
        m_clock->advance(kDay + 1);
        writeFile(mediaPath("class.mp4"), newer);
        DownloadFault fault;
        fault.status = status;
        fault.cutAfter = cutAfter;
        // At this rate the 60,000 bytes take about 0.3 s.
        fault.bytesPerSecond = 200000; // slow enough that the old copy is read before the new one lands
        m_server->setDownloadFault("/media/class.mp4", fault);
        const auto rec = fetch(*cache, url("class.mp4"));

        QCOMPARE(rec->errors.size(), 0);
        QCOMPARE(rec->progress().size(), 0);
        QCOMPARE(rec->files().value(0), old);
        QCOMPARE(rec->contentAtFile.value(0), older);
        // One request for the first download and one for the refresh; a failed refresh is not
        // tried again within the stream.
        QCOMPARE(m_server->requestCount("/media/class.mp4"), 2);
        verifyNoPart();
        if (replaced) {
            QCOMPARE(rec->files().size(), 2);
            const CachedFile fresh = rec->files().at(1);
            QCOMPARE(fresh.size, newer.size());
            // The new validity counts from the refresh, not from the end of the old one.
            QCOMPARE(fresh.validTillMs, m_wallStart + m_clock->nowMs() + kDay);
            QCOMPARE(rec->contentAtFile.at(1), newer);
            QCOMPARE(cache->getFileFromCache(url("class.mp4"))->size, newer.size());
        } else {
            QCOMPARE(rec->files().size(), 1);
            QCOMPARE(readFile(old.path), older);
            const auto row = indexOf(*cache)["entries"][0];
            QCOMPARE(row["size"], rowBefore["size"]);
            // A failed refresh must not extend the validity, or the copy would pass for fresh
            // without having been renewed.
            QCOMPARE(row["validTill"], rowBefore["validTill"]);
            QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::optional(old));
        }
    }

    // The limit is 100 entries. The 101st address must push out the one used longest ago, and a
    // look-up counts as use just as a download does.
    void leastRecentlyUsedEntryGoes()
    {
        writeFile(mediaPath("tiny.mp4"), QByteArray("a tiny class"));
        auto cache = makeCache();
        const auto address = [this](int n) { return url(QStringLiteral("tiny.mp4?n=%1").arg(n)); };
        for (int n = 1; n <= 100; ++n) {
            QCOMPARE(fetch(*cache, address(n))->files().size(), 1);
            // Gives each entry its own time of use; equal times would leave the choice open.
            // Address 1 is fetched at 5000 and address 2 at 6000. The look-up after the loop moves
            // address 1 to 105000, so address 2 is the oldest when address 101 arrives at 106000.
            m_clock->advance(1000);
        }
        QCOMPARE(indexedUrls(*cache).size(), 100);
        QVERIFY(cache->getFileFromCache(address(1))); // the oldest download, now the most recently used
        m_clock->advance(1000);
        const QString secondFile = m_cacheDir->filePath(CustomCacheManager::fileNameFor(address(2)));
        QVERIFY(QFileInfo::exists(secondFile));

        QCOMPARE(fetch(*cache, address(101))->files().size(), 1);
        const QStringList urls = indexedUrls(*cache);
        QCOMPARE(urls.size(), 100);
        QVERIFY(!urls.contains(address(2)));
        QVERIFY(urls.contains(address(1)) && urls.contains(address(101)));
        QCOMPARE(cache->getFileFromCache(address(2)), std::nullopt);
        QVERIFY(!QFileInfo::exists(secondFile));
        // 100 files and their 100 records, and the index.
        QCOMPARE(filesIn(m_cacheDir->path()).size(), 201);
    }

    // Each transfer takes about a second, 40,000 bytes at 40,000 per second, so the first ten
    // overlap. The limit is checked from both sides: by the cache's own counters and by what the
    // server saw.
    void atMostTenTransfersAtOnce()
    {
        writeFile(mediaPath("class.mp4"), randomBytes(40000, 5));
        DownloadFault slow;
        slow.bytesPerSecond = 40000;
        m_server->setDownloadFault("/media/class.mp4", slow);
        auto cache = makeCache();
        QList<std::shared_ptr<Recording>> recs;
        for (int n = 1; n <= 12; ++n)
            recs << record(cache->getFileStream(url(QStringLiteral("class.mp4?n=%1").arg(n)), this));
        // Read before the event loop runs, so the slots must be given out within getFileStream()
        // itself.
        QCOMPARE(cache->runningDownloads(), 10);
        QCOMPARE(cache->queuedDownloads(), 2);
        QTRY_COMPARE(m_server->transfers().active, 10);
        QCOMPARE(cache->queuedDownloads(), 2);
        for (const auto &rec : recs)
            QTRY_COMPARE_WITH_TIMEOUT(rec->finishedCount, 1, 15000);
        // Twelve started with a peak of ten shows that the server had no eleventh transfer open at
        // any moment.
        QCOMPARE(m_server->transfers().peak, 10);
        QCOMPARE(m_server->transfers().started, 12);
        QCOMPARE(cache->runningDownloads(), 0);
        for (const auto &rec : recs) {
            QCOMPARE(rec->errors.size(), 0);
            QCOMPARE(rec->files().size(), 1);
        }
        // The two that waited started only when two of the first ten had ended.
        QVERIFY(!recs.at(10)->progress().isEmpty());
    }

    // The transfer takes about 0.4 s, which leaves time for a second stream to join while the
    // first is under way.
    void oneTransferPerAddress()
    {
        const QByteArray body = randomBytes(100000, 6);
        writeFile(mediaPath("class.mp4"), body);
        DownloadFault slow;
        slow.bytesPerSecond = 250000;
        m_server->setDownloadFault("/media/class.mp4", slow);
        auto cache = makeCache();
        const auto first = record(cache->getFileStream(url("class.mp4"), this));
        // Waits until some bytes have arrived; joining earlier would not test that the newcomer is
        // told the current position.
        QTRY_VERIFY(!first->progress().isEmpty());
        const auto second = record(cache->getFileStream(url("class.mp4"), this));
        QCOMPARE(cache->runningDownloads(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(first->finishedCount, 1, 10000);
        QTRY_COMPARE(second->finishedCount, 1);
        QCOMPARE(m_server->requestCount("/media/class.mp4"), 1);
        QCOMPARE(m_server->transfers().started, 1);
        QCOMPARE(first->files(), second->files());
        QCOMPARE(readFile(second->files().value(0).path), body);
        // The one that joined hears where the transfer was at once, then the rest.
        QVERIFY(!second->progress().isEmpty());
        QVERIFY(second->progress().first().downloaded > 0);
        QCOMPARE(second->progress().last().downloaded, body.size());
    }

    // The stream only listens. Deleting it must not cancel the transfer, so the next opening finds
    // the video stored.
    void transferOutlivesItsStream()
    {
        const QByteArray body = randomBytes(60000, 7);
        writeFile(mediaPath("class.mp4"), body);
        DownloadFault slow;
        slow.bytesPerSecond = 200000;
        m_server->setDownloadFault("/media/class.mp4", slow);
        auto cache = makeCache();
        auto *stream = cache->getFileStream(url("class.mp4"), this);
        delete stream; // the dialog closed
        QVERIFY(cache->isDownloading(url("class.mp4")));
        QTRY_VERIFY(!cache->isDownloading(url("class.mp4")));
        QCOMPARE(readFile(cache->getFileFromCache(url("class.mp4"))->path), body);
    }

    void stalledTransferTimesOut()
    {
        writeFile(mediaPath("class.mp4"), randomBytes(100000, 8));
        DownloadFault stall;
        stall.bytesPerSecond = 1;
        m_server->setDownloadFault("/media/class.mp4", stall);
        auto cache = makeCache();
        const auto rec = record(cache->getFileStream(url("class.mp4"), this));
        // The transfer must be open at the server before the clock moves, so that the time-out
        // tested is that of a running transfer, not of one still connecting.
        QTRY_COMPARE(m_server->transfers().active, 1);
        // The first byte is due a second from now: until then nothing arrives. The clock's timers fire
        // within advance().
        m_clock->advance(29000);
        QVERIFY(cache->isDownloading(url("class.mp4")));
        // 31 s in all. Still running after 29 s and gone after 31 s, the transfer is shown to have
        // a limit between the two.
        m_clock->advance(2000);
        QVERIFY(!cache->isDownloading(url("class.mp4")));
        // Waits through the event loop, because the stream may report its end later than the cache
        // drops the transfer.
        QTRY_COMPARE(rec->finishedCount, 1);
        QCOMPARE(rec->errors.value(0).kind, Kind::TimedOut);
        verifyNoPart();
        QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::nullopt);
    }

    void fullDiskRemovesThePart()
    {
        writeFile(mediaPath("class.mp4"), randomBytes(1024 * 1024, 9));
        auto cache = makeCache(); // its empty index is written before the limit
        // Files of this process may grow to 64 KiB only: the write of the download fails as on a full disk.
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails
        // with an error that the cache can handle.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Only the soft limit goes down. The hard one stays, as an unprivileged process could not
        // raise it again afterwards.
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto rec = fetch(*cache, url("class.mp4"));
        // Limit and signal are restored before the first check on the result: a failed QCOMPARE
        // returns at once and would leave the later tests with the small limit.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(rec->errors.value(0).kind, Kind::Disk);
        QCOMPARE(rec->files().size(), 0);
        verifyNoPart();
        QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::nullopt);
    }

    void damagedIndexIsRebuilt_data()
    {
        QTest::addColumn<QByteArray>("damage"); // "truncate" halves the index, anything else replaces it
        QTest::addRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n garbage \xff\xfe", 20);
        QTest::addRow("truncated") << QByteArray("truncate");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("entries not a list") << QByteArray("{\"key\":\"ZenvaroVideosKey\",\"entries\":5}");
        // Parses without error, so the cache must also check the fields of each row before it
        // relies on the index.
        QTest::addRow("a row without its size") << QByteArray("{\"entries\":[{\"url\":\"http://127.0.0.1/x\"}]}");
    }

    // Stores three videos, damages the index with no cache open, adds leftovers, then opens a new
    // cache. All three videos must be found again, the leftovers gone and the damaged index kept
    // beside the new one.
    void damagedIndexIsRebuilt()
    {
        QFETCH(QByteArray, damage);
        QMap<QString, QByteArray> bodies;
        for (int n = 1; n <= 3; ++n) {
            bodies.insert(url(QStringLiteral("class%1.mp4").arg(n)), randomBytes(5000 + n, 10 + n));
            // QMap sorts by key, so last() is the body just inserted: class1, class2 and class3
            // come in ascending order. Names that sort differently would write the wrong body.
            writeFile(mediaPath(QStringLiteral("class%1.mp4").arg(n)), bodies.last());
        }
        auto cache = makeCache();
        for (auto it = bodies.cbegin(); it != bodies.cend(); ++it)
            QCOMPARE(fetch(*cache, it.key())->files().size(), 1);
        const QString index = cache->indexPath();
        // The cache must be closed before its files are edited, so that it cannot write its index
        // over the damage.
        cache.reset();

        const QByteArray whole = readFile(index);
        const QByteArray damaged = damage == "truncate" ? whole.left(whole.size() / 2) : damage;
        writeFile(index, damaged);
        // Leftovers of a crash: a half download, a file the index never knew, a record without its file.
        writeFile(m_cacheDir->filePath("0123456789abcdef0123456789abcdef01234567.mp4.part"), "half");
        writeFile(m_cacheDir->filePath("stray.bin"), "stray");
        writeFile(m_cacheDir->filePath("89abcdef0123456789abcdef0123456789abcdef.record"),
                  "{\"url\":\"http://127.0.0.1/gone.mp4\",\"file\":\"x\",\"size\":1,\"validTill\":1,\"touched\":1}");

        // The repair happens while the cache is being constructed. Besides the damaged index, the
        // folder still has the videos and their .record files to work from.
        cache = makeCache();
        for (auto it = bodies.cbegin(); it != bodies.cend(); ++it) {
            const auto file = cache->getFileFromCache(it.key());
            QVERIFY2(file, qPrintable(it.key()));
            QCOMPARE(readFile(file->path), it.value());
        }
        QCOMPARE(indexedUrls(*cache).size(), 3);
        // The damaged index is set aside byte for byte rather than thrown away.
        QCOMPARE(readFile(index + ".corrupt"), damaged);
        verifyNoPart();
        QVERIFY(!QFileInfo::exists(m_cacheDir->filePath("stray.bin")));
        QVERIFY(!QFileInfo::exists(m_cacheDir->filePath("89abcdef0123456789abcdef0123456789abcdef.record")));
        // Three files, three records, the index and the set-aside copy.
        QCOMPARE(filesIn(m_cacheDir->path()).size(), 8);
    }

    // A file of 7 bytes where 8,000 were stored must not be played. The look-up itself finds the
    // mismatch and removes both file and row, so a later fetch can start anew.
    void entryChangedBehindTheCacheIsDropped()
    {
        writeFile(mediaPath("class.mp4"), randomBytes(8000, 20));
        auto cache = makeCache();
        const CachedFile file = fetch(*cache, url("class.mp4"))->files().value(0);
        writeFile(file.path, "shorter"); // not what was downloaded
        QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::nullopt);
        QVERIFY(!QFileInfo::exists(file.path));
        QCOMPARE(indexedUrls(*cache), QStringList());
    }

    void indexRowNamesNoPathOfItsOwn()
    {
        // A hand-edited index whose row points outside the folder: the row goes, the file stays.
        const QString victim = m_media->filePath("victim.txt");
        // These are 15 bytes, the size given in the row below, and the row's validity lies ahead.
        // Neither size nor age is therefore a reason to drop it, which leaves the path that leads
        // out of the cache folder.
        writeFile(victim, "not the cache's");
        const QString relative = QDir(m_cacheDir->path()).relativeFilePath(victim);
        const auto row = nlohmann::json{{"url", url("class.mp4").toStdString()},
                                        {"file", relative.toStdString()},
                                        {"size", 15},
                                        {"validTill", m_wallStart + kDay},
                                        {"touched", m_wallStart}};
        writeFile(m_cacheDir->filePath("ZenvaroVideosKey.json"),
                  QByteArray::fromStdString(nlohmann::json{{"entries", {row}}}.dump()));
        auto cache = makeCache();
        QCOMPARE(cache->getFileFromCache(url("class.mp4")), std::nullopt);
        // Dropping the row must not delete what it points to.
        QCOMPARE(readFile(victim), QByteArray("not the cache's"));
        QCOMPARE(indexedUrls(*cache), QStringList());
    }

    void killedDownloadLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("olderCopy");
        QTest::addRow("first download") << false;
        QTest::addRow("refresh of an older copy") << true;
    }

    // The download runs in a child process, since only a separate process can be killed mid-way
    // while the test goes on to inspect the folder.
    void killedDownloadLeavesNoTrace()
    {
        QFETCH(bool, olderCopy);
        const QByteArray older = randomBytes(20000, 30);
        if (olderCopy) {
            writeFile(mediaPath("class.mp4"), older);
            // A real clock here: the child reads the wall time, and the copy must be stale for it only.
            CustomCacheManager first(
                CustomCacheManager::Options{m_cacheDir->path(), std::make_shared<SystemClock>(), {}});
            // This cache ends with the block, before the child opens the same folder.
            QCOMPARE(fetch(first, url("class.mp4"))->files().size(), 1);
        }
        // At 100,000 bytes per second these 2 MiB take about 21 s, well beyond the 10 s allowed
        // below for the first bytes, so the child cannot have finished when it is killed.
        writeFile(mediaPath("class.mp4"), randomBytes(2 * 1024 * 1024, 31));
        DownloadFault slow;
        slow.bytesPerSecond = 100000;
        m_server->setDownloadFault("/media/class.mp4", slow);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ZEN_CACHE_CHILD),
                    {m_cacheDir->path(), url("class.mp4"), olderCopy ? QStringLiteral("48") : QStringLiteral("0")});
        QVERIFY(child.waitForStarted());
        const QString part = m_cacheDir->filePath(CustomCacheManager::fileNameFor(url("class.mp4")) + ".part");
        // QFileInfo remembers the size it has read, so a new one is made for each try.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 10000); // mid-way: the child is writing
        QVERIFY(child.state() == QProcess::Running);
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // SIGKILL gives the child no chance to clean up. The part must still be there, or the next
        // cache would have nothing to remove and the test would prove nothing.
        QVERIFY(QFileInfo::exists(part));

        const CustomCacheManager::Options options{m_cacheDir->path(), std::make_shared<SystemClock>(), {}};
        CustomCacheManager after(options);
        verifyNoPart();
        QVERIFY(indexOf(after).is_object());
        const auto file = after.getFileFromCache(url("class.mp4"));
        if (olderCopy) {
            QVERIFY(file);
            // The refresh wrote to the .part file beside the older copy, so killing it left that
            // copy whole.
            QCOMPARE(readFile(file->path), older);
            QCOMPARE(indexedUrls(after), QStringList{url("class.mp4")});
        } else {
            QCOMPARE(file, std::nullopt);
            QCOMPARE(indexedUrls(after), QStringList());
        }
    }

    void isOneLazySingletonOfTheLocator()
    {
        // Declared before the cache pointer and so destroyed after it.
        zen::test::ServiceFixture fixture;
        const auto cache = sl.get<CustomCacheManager>();
        QVERIFY(cache);
        // The locator and instance() must give the same object: two caches on one folder would
        // each write their own index.
        QCOMPARE(sl.get<CustomCacheManager>(), cache);
        QCOMPARE(CustomCacheManager::instance(), cache);
        QCOMPARE(cache->directory(), CustomCacheManager::defaultDirectory());
    }
};

// Runs with a QCoreApplication, so no display is needed. The include that follows brings in the
// generated code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(VideoCacheTest)
#include "tst_video_cache.moc"
