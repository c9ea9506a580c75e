// The general file cache: FileHelper's local copies with their bound, the bound on what one fetch
// reads, the refusal of every address but http(s), and where the picture and video caches follow a
// redirect.
// The stand-in service counts the requests it gets.
#include "core/util/file.helper.h"
#include "core/util/file_cache.h"
#include "dev_server.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;

// Fetches files from an in-process server and checks what lands on disk, how many requests that
// took, and which addresses give nothing. initTestCase writes the served files, starts the server
// and empties the cache directory that the FileHelper tests share; copiesAreBounded empties the
// copies once more because it counts them. pruneCopies works in a temporary directory with file
// times it sets itself, and cacheRedirects starts two servers of its own to see whether a request
// crosses from one port to the other.
class FileCacheTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    std::unique_ptr<devserver::DevServer> m_server;
    // Kept without a slash at its end, since the paths given to url() begin with one.
    QString m_base;

    QString url(const QString &path) const { return m_base + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        QDir(m_data.path()).mkpath(QStringLiteral("static/images"));
        QFile f(m_data.path() + QStringLiteral("/static/images/picture.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The eight-byte PNG signature followed by filler: enough to be recognised as a PNG by its
        // first bytes, but not a picture that could be decoded.
        f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        f.close();
        // The loop includes the bound itself, so there is one file more than the cache may keep;
        // copiesAreBounded fetches that last one to force a removal.
        for (int i = 0; i <= GeneralFileCache::maximumCopies; ++i) {
            QFile many(m_data.path() + QStringLiteral("/static/images/p%1.png").arg(i));
            QVERIFY(many.open(QIODevice::WriteOnly));
            // The number in the content lets a test tell which file a copy came from.
            many.write(QByteArray("picture ") + QByteArray::number(i));
        }
        // One byte more than a fetch reads (sparse: it takes no room on the disk).
        QFile longFile(m_data.path() + QStringLiteral("/static/images/long.png"));
        QVERIFY(longFile.open(QIODevice::WriteOnly));
        longFile.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
        // Growing the file by resize keeps the signature at its start, so its length is what sets
        // it apart from a file that can be fetched.
        QVERIFY(longFile.resize(GeneralFileCache::maximumFileSize + 1));
        longFile.close();
        m_server = std::make_unique<devserver::DevServer>(m_data.path());
        // Port 0 asks the system for a free port; a returned 0 means that listening failed.
        QVERIFY(m_server->listen(0) != 0);
        m_base = m_server->baseUrl().toString();
        if (m_base.endsWith(QLatin1Char('/')))
            m_base.chop(1);
        // A copy left by an earlier run could answer the first fetch, and
        // secondFetchComesFromTheCache would then count no request where it expects one.
        QDir(GeneralFileCache::directory()).removeRecursively();
    }

    void secondFetchComesFromTheCache()
    {
        const QString address = url(QStringLiteral("/files/images/picture.png"));
        const auto first = QCoro::waitFor(FileHelper::getFileFromUrl(address));
        QVERIFY(first.has_value());
        QFile copy(*first);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().startsWith("\x89PNG"));
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/images/picture.png")), 1);

        const auto second = QCoro::waitFor(FileHelper::getFileFromUrl(address));
        QCOMPARE(second, first);
        // The count is still 1 after two fetches, so the second was answered without the server.
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/images/picture.png")), 1);
    }

    // The bound by itself, on files of known ages.
    void pruneCopies_data()
    {
        QTest::addColumn<QStringList>("files"); // "name:bytes", newest first (one minute apart)
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QStringList>("left"); // sorted

        const QStringList five{"e:10", "d:10", "c:10", "b:10", "a:10"};
        QTest::newRow("within both bounds") << five << 5 << qint64(1000) << "" << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("too many: the oldest go") << five << 3 << qint64(1000) << "" << QStringList{"c", "d", "e"};
        // From the newest: 400 + 400 = 800 fits in 1000, a third 400 would make 1200, so a goes.
        QTest::newRow("too large: the oldest go")
            << QStringList{"c:400", "b:400", "a:400"} << 10 << qint64(1000) << "" << QStringList{"b", "c"};
        // c takes 600 and b would make 1200, so b goes. a would fit at 601, but it is older than b
        // and goes as well.
        QTest::newRow("an older small file does not outlive a newer one")
            << QStringList{"c:600", "b:600", "a:1"} << 10 << qint64(1000) << "" << QStringList{"c"};
        // The kept file takes one of the two places, which leaves one for the newest, e.
        QTest::newRow("the file just written stays, though oldest")
            << five << 2 << qint64(1000) << "a" << QStringList{"a", "e"};
        // a alone is over 1000 bytes yet stays as the kept file, and leaves no room for b although
        // b is newer.
        QTest::newRow("the file just written alone over the size")
            << QStringList{"b:10", "a:5000"} << 10 << qint64(1000) << "a" << QStringList{"a"};
        // With room for one file, the newer one with the temporary-looking name takes the place
        // and y.png goes.
        QTest::newRow("a half-written file counts too")
            << QStringList{"x.png.Ab12Cd:10", "y.png:10"} << 1 << qint64(1000) << "" << QStringList{"x.png.Ab12Cd"};
    }
    void pruneCopies()
    {
        QFETCH(QStringList, files);
        QFETCH(int, maxCount);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, keep);
        QFETCH(QStringList, left);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDateTime now = QDateTime::currentDateTime();
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QStringList spec = files.at(i).split(QLatin1Char(':'));
            QFile f(dir.filePath(spec.at(0)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(spec.at(1).toInt(), 'x'));
            QVERIFY(f.flush()); // before the time is set: a later write would move it
            // File i is made i minutes old, so the list order is the age order: for five files the
            // last is four minutes older than the first.
            QVERIFY(f.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime));
        }
        // An empty name is passed on as an empty path, because filePath would turn it into the
        // path of the directory itself.
        GeneralFileCache::pruneCopies(dir.path(), maxCount, maxBytes, keep.isEmpty() ? QString() : dir.filePath(keep));
        // Hidden files are listed too, so a leftover with a leading dot would show up; sorting by
        // name makes the order independent of the ages.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    }

    // Through FileHelper: one copy per address, replaced on a second fetch, and never more than the
    // bound; the least recently fetched goes first.
    void copiesAreBounded()
    {
        const QString copies = GeneralFileCache::copiesDirectory();
        // Copies from the tests before would take up places and make the counts below wrong.
        QDir(copies).removeRecursively();
        const auto fetch = [&](int i) {
            QTest::qWait(20); // the file system's clock is coarse: one fetch per tick
            return QCoro::waitFor(FileHelper::getFileFromUrl(url(QStringLiteral("/files/images/p%1.png").arg(i))));
        };
        // Position i holds the path of the copy of p<i>.png, which the checks below use to name
        // the copy that must stay or go.
        QList<QString> paths;
        for (int i = 0; i < GeneralFileCache::maximumCopies; ++i) {
            const auto path = fetch(i);
            QVERIFY(path);
            paths << *path;
        }
        QCOMPARE(QDir(copies).entryList(QDir::Files).size(), GeneralFileCache::maximumCopies);

        // Fetched again: the same file, now the most recent; nothing added.
        QCOMPARE(fetch(0), std::optional(paths.at(0)));
        // After this fetch the copies run, oldest first, from p1 up to the last one and then p0,
        // so p1 is next to be removed.
        QCOMPARE(QDir(copies).entryList(QDir::Files).size(), GeneralFileCache::maximumCopies);

        // One more address: the least recently fetched (the second) makes room.
        const auto last = fetch(GeneralFileCache::maximumCopies);
        QVERIFY(last);
        QCOMPARE(QDir(copies).entryList(QDir::Files).size(), GeneralFileCache::maximumCopies);
        QVERIFY(QFile::exists(*last));
        QVERIFY(QFile::exists(paths.at(0)));
        QVERIFY(!QFile::exists(paths.at(1)));
        QFile f(*last);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The new copy holds its own content, not that of the copy it displaced.
        QCOMPARE(f.readAll(), QByteArray("picture ") + QByteArray::number(GeneralFileCache::maximumCopies));
    }

    void noneForBadAddresses_data()
    {
        // The column is optional so that an absent address and an empty one are separate rows.
        QTest::addColumn<std::optional<QString>>("address");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("broken syntax") << std::optional<QString>(QStringLiteral("http://[::1/x.png"));
        QTest::newRow("a local file") << std::optional<QString>(QStringLiteral("file:///etc/hostname"));
        QTest::newRow("a resource") << std::optional<QString>(QStringLiteral("qrc:/assets/logo/logo.webp"));
        QTest::newRow("not found") << std::optional<QString>(QStringLiteral("{base}/files/images/none.png"));
        // Port 1 on the local machine normally has no listener, so the connection itself fails,
        // unlike the row before, where a server answers.
        QTest::newRow("no server") << std::optional<QString>(QStringLiteral("http://127.0.0.1:1/x.png"));
        QTest::newRow("longer than a fetch reads")
            << std::optional<QString>(QStringLiteral("{base}/files/images/long.png"));
    }
    void noneForBadAddresses()
    {
        QFETCH(std::optional<QString>, address);
        // Rows without the placeholder pass through unchanged, and an absent address stays absent.
        if (address)
            address->replace(QStringLiteral("{base}"), m_base);
        // Every kind of failure must give an absent result; an optional holding an empty path
        // would not be equal to it.
        QCOMPARE(QCoro::waitFor(FileHelper::getFileFromUrl(address)), std::optional<QString>());
    }

    void managerRefusesOtherSchemes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("qrc") << QStringLiteral("qrc:/assets/logo/logo.webp");
        QTest::newRow("data") << QStringLiteral("data:text/plain,hello");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x");
    }
    void managerRefusesOtherSchemes()
    {
        QFETCH(QString, address);
        CachingNetworkAccessManager nam;
        // Must come before the request. It also makes the warning a requirement: the test fails if
        // the message does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused a non-http address")));
        QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(address)));
        // A refusal still arrives as a reply that finishes, so a caller can handle it like any
        // other network error.
        QCoro::waitFor(qCoro(reply).waitForFinished());
        QCOMPARE(reply->error(), QNetworkReply::ProtocolUnknownError);
        QVERIFY(reply->readAll().isEmpty());
        // Deleted before the manager, a local declared earlier, goes out of scope.
        delete reply;
    }

    // A redirect to another port: a plain GET follows it (pictures and videos often sit on a content
    // host), a request with a body or with credentials does not, and nothing reaches the other port.
    void cacheRedirects_data()
    {
        QTest::addColumn<bool>("videos"); // the video cache's manager, else the picture cache's
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("followed");
        // Both caches get the same three requests, six rows in all, because each has a network
        // manager class of its own.
        for (const bool videos : {false, true}) {
            const char *cache = videos ? "video cache" : "picture cache";
            QTest::addRow("%s, a plain GET", cache) << videos << "get" << true;
            QTest::addRow("%s, a POST with a body", cache) << videos << "post" << false;
            QTest::addRow("%s, a GET with credentials", cache) << videos << "credentials" << false;
        }
    }
    void cacheRedirects()
    {
        QFETCH(bool, videos);
        QFETCH(QString, request);
        QFETCH(bool, followed);
        QHttpServer elsewhere;
        // Counts what arrives at the target, so the test sees a forwarded request even if the
        // reply reports an error.
        int reached = 0;
        elsewhere.route(QStringLiteral("/picture.png"), [&reached] {
            ++reached;
            return QHttpServerResponse("image/png", QByteArray("\x89PNG\r\n\x1a\n", 8));
        });
        // This server must listen first, since the redirect below needs its port number.
        const quint16 elsewherePort = elsewhere.listen(QHostAddress::LocalHost, 0);
        QVERIFY(elsewherePort != 0);
        QHttpServer moving;
        moving.route(QStringLiteral("/moved.png"), [elsewherePort] {
            // Status 307 keeps the method and the body, so a POST that followed it would deliver
            // its form data to the other port.
            QHttpServerResponse moved(QHttpServerResponse::StatusCode::TemporaryRedirect);
            moved.addHeader("Location", "http://127.0.0.1:" + QByteArray::number(elsewherePort) + "/picture.png");
            return moved;
        });
        const quint16 movingPort = moving.listen(QHostAddress::LocalHost, 0);
        QVERIFY(movingPort != 0);

        // Declared before the manager so that the directory is removed after the manager is gone;
        // the video manager is not given it.
        QTemporaryDir cacheDir;
        std::unique_ptr<QNetworkAccessManager> nam;
        if (videos)
            nam = std::make_unique<CacheNetworkAccessManager>();
        else
            nam = std::make_unique<CachingNetworkAccessManager>(nullptr, cacheDir.path());
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/moved.png").arg(movingPort)));
        QNetworkReply *reply = nullptr;
        if (request == QLatin1String("post")) {
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            reply = nam->post(req, QByteArray("password=s3cret"));
        } else {
            // The header is what sets this row apart from the plain GET: same address, same
            // redirect, opposite outcome.
            if (request == QLatin1String("credentials"))
                req.setRawHeader("Authorization", "Bearer s3cret");
            reply = nam->get(req);
        }
        QCoro::waitFor(qCoro(reply).waitForFinished());
        QTest::qWait(50); // a request sent on would have arrived by now
        QCOMPARE(reached, followed ? 1 : 0);
        // A refused redirect ends in an error of its own, so the caller does not take the redirect
        // answer for the file.
        QCOMPARE(reply->error(), followed ? QNetworkReply::NoError : QNetworkReply::InsecureRedirectError);
        delete reply;
    }

    // Stops the server while the directory it serves still exists; m_data removes that later, when
    // the test object is destroyed.
    void cleanupTestCase() { m_server.reset(); }
};

QTEST_MAIN(FileCacheTest)
#include "tst_file_cache.moc"
