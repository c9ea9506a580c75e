// The client's own files are the user's alone, whatever the process's umask (022 here, the usual
// one): after a sign-in through the start-up's own preferences store (the student and the device id
// in it), a class video downloaded for offline play (the file, its record, the index), a profile
// picture's copy and a picture through the image cache, every file under the client's configuration
// and cache folders is 0600 and every folder 0700. A store and caches that an earlier version left
// readable to everyone are closed when the client next uses them (all but the cache's top folder,
// which holds only the client's own folders).
#include "core/util/custom_cache_manager.h"
#include "core/util/device.util.h"
#include "core/util/file.helper.h"
#include "core/util/file_cache.h"
#include "features/auth/domain/repositories/user_login.repository.h"
#include "service_fixture.h"
#include "support/task_wait.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

QString modeText(const QString &path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return u"missing"_s;
    return QString::number(st.st_mode & 07777, 8);
}

// Makes `path` (a file, with its folders up to `top`) as an earlier version did: folders 0755, the
// file 0644.
void makeOpen(const QString &path, const QString &top, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (QString at = QFileInfo(path).absolutePath(); at.startsWith(top + u'/'); at = QFileInfo(at).absolutePath())
        ::chmod(QFile::encodeName(at).constData(), 0755);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), 0644);
}

} // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<devserver::DevServer> m_server;
    mode_t m_umask = 0;

    QString configDir() const { return m_home.filePath(u"config/zenvaro"_s); }
    QString cacheDir() const { return m_home.filePath(u"cache/zenvaro"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_umask = ::umask(022);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(u"cache"_s)));
        m_server = std::make_unique<devserver::DevServer>();
        QVERIFY(m_server->listen(0) != 0);
    }
    void cleanupTestCase()
    {
        sl.reset();
        m_server.reset();
        ::umask(m_umask);
    }

    void modesAfterSignInAndDownload_data()
    {
        QTest::addColumn<bool>("leftOpen");
        QTest::newRow("a first start") << false;
        QTest::newRow("files an earlier version left open") << true;
    }
    void modesAfterSignInAndDownload()
    {
        QFETCH(bool, leftOpen);
        QDir(configDir()).removeRecursively();
        QDir(cacheDir()).removeRecursively();
        QCOMPARE(SettingsPreferencesStore::defaultPath(), configDir() + u"/preferences.ini"_s);
        QCOMPARE(CustomCacheManager::defaultDirectory(), cacheDir() + u"/ZenvaroVideosKey"_s);
        const QString clip = m_server->baseUrl().resolved(QUrl(u"/media/class_clip.mp4"_s)).toString();
        const QString picture = m_server->baseUrl().resolved(QUrl(u"/files/images/avatars/asha.png"_s)).toString();
        if (leftOpen) {
            makeOpen(SettingsPreferencesStore::defaultPath(), m_home.path(), "[General]\nTHEME=light\n");
            makeOpen(CustomCacheManager::defaultDirectory() + u"/old.mp4"_s, m_home.path(), "an old download");
            makeOpen(GeneralFileCache::copiesDirectory() + u"/old.png"_s, m_home.path(), "an old copy");
            QCOMPARE(modeText(configDir()), u"755"_s);
        }

        // Start-up's store, and a sign-in through the real data layer.
        {
            PlatformServices services = defaultPlatformServices(m_server->baseUrl());
            sl.reset();
            init(std::move(services));
            const auto login = zentest::waitFor(sl.get<auth::AuthRepository>()->loginUser(
                {u"asha.verma@example.com"_s, u"Pass +&word 1"_s, u"windows"_s, u"machine-0001"_s}));
            QVERIFY(login.hasValue() && login.value().success == true);
            QVERIFY(!sl.get<DeviceUtil>()->getDeviceId().isEmpty());
            QVERIFY(sl.get<PreferencesStore>()->contains(u"CACHED_USER"_s));
            QVERIFY(sl.get<PreferencesStore>()->contains(QString::fromLatin1(DeviceIdKey)));
        }

        // A class video for offline play, in the client's own video cache.
        {
            CustomCacheManager cache(CustomCacheManager::Options{});
            CacheFileStream *stream = cache.getFileStream(clip, this);
            QSignalSpy done(stream, &CacheFileStream::finished);
            QVERIFY(done.wait(20000));
            QVERIFY(cache.getFileFromCache(clip));
        }

        // The profile picture's copy, and a picture through the image cache.
        QVERIFY(QCoro::waitFor(FileHelper::getFileFromUrl(picture)));
        {
            CachingNetworkAccessManager images;
            QNetworkReply *reply = images.get(QNetworkRequest(QUrl(picture + u"?size=2"_s)));
            QCoro::waitFor(qCoro(reply).waitForFinished());
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            delete reply;
        }
        sl.reset();

        QStringList open;
        QStringList files;
        for (const QString &root : {configDir(), cacheDir()}) {
            // The cache's top folder holds nothing but the client's folders; one an earlier version
            // made keeps its mode.
            if (modeText(root) != "700"_L1 && (!leftOpen || root != cacheDir()))
                open << root + u": "_s + modeText(root);
            for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                const bool folder = QFileInfo(path).isDir();
                if (!folder)
                    files << QDir(m_home.path()).relativeFilePath(path);
                if (modeText(path) != (folder ? "700"_L1 : "600"_L1))
                    open << QDir(m_home.path()).relativeFilePath(path) + u": "_s + modeText(path);
            }
        }
        // What was searched holds what the roads wrote.
        QVERIFY2(files.contains(u"config/zenvaro/preferences.ini"_s), qPrintable(files.join(u'\n')));
        QVERIFY2(files.contains(u"cache/zenvaro/ZenvaroVideosKey/ZenvaroVideosKey.json"_s),
                 qPrintable(files.join(u'\n')));
        QVERIFY(!files.filter(QRegularExpression(u"^cache/zenvaro/ZenvaroVideosKey/[0-9a-f]{40}\\.mp4$"_s)).isEmpty());
        QVERIFY(!files.filter(QRegularExpression(u"\\.record$"_s)).isEmpty());
        QVERIFY(!files.filter(QRegularExpression(u"^cache/zenvaro/files/copies/[0-9a-f]{40}\\.png$"_s)).isEmpty());
        QVERIFY(!files.filter(QRegularExpression(u"^cache/zenvaro/files/data"_s)).isEmpty());
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"
