// The general file cache: FileHelper's local copies and the refusal of every address but http(s).
// The stand-in service counts the requests it gets.
#include "core/util/file.helper.h"
#include "core/util/file_cache.h"
#include "dev_server.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;

class FileCacheTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    std::unique_ptr<devserver::DevServer> m_server;
    QString m_base;

    QString url(const QString &path) const { return m_base + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        QDir(m_data.path()).mkpath(QStringLiteral("static/images"));
        QFile f(m_data.path() + QStringLiteral("/static/images/picture.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        f.close();
        m_server = std::make_unique<devserver::DevServer>(m_data.path());
        QVERIFY(m_server->listen(0) != 0);
        m_base = m_server->baseUrl().toString();
        if (m_base.endsWith(QLatin1Char('/')))
            m_base.chop(1);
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
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/images/picture.png")), 1);
    }

    void noneForBadAddresses_data()
    {
        QTest::addColumn<std::optional<QString>>("address");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("broken syntax") << std::optional<QString>(QStringLiteral("http://[::1/x.png"));
        QTest::newRow("a local file") << std::optional<QString>(QStringLiteral("file:///etc/hostname"));
        QTest::newRow("a resource") << std::optional<QString>(QStringLiteral("qrc:/assets/logo/logo.webp"));
        QTest::newRow("not found") << std::optional<QString>(QStringLiteral("{base}/files/images/none.png"));
        QTest::newRow("no server") << std::optional<QString>(QStringLiteral("http://127.0.0.1:1/x.png"));
    }
    void noneForBadAddresses()
    {
        QFETCH(std::optional<QString>, address);
        if (address)
            address->replace(QStringLiteral("{base}"), m_base);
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused a non-http address")));
        QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(address)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        QCOMPARE(reply->error(), QNetworkReply::ProtocolUnknownError);
        QVERIFY(reply->readAll().isEmpty());
        delete reply;
    }

    void cleanupTestCase() { m_server.reset(); }
};

QTEST_MAIN(FileCacheTest)
#include "tst_file_cache.moc"
