// The transport's certificate and scheme rules: the stand-in served over https with a certificate
// made for the test (never trusted by the client unless the test says so) gets no request of any
// kind; plain http to any host but a loopback address is refused by the settings and by the transport
// before a connection is made; and no source of the client or the stand-in switches certificate
// checks off.
#include "core/app_settings/app_settings.h"
#include "core/error/exceptions.h"
#include "core/network/api_request.h"
#include "core/network/http_client.h"
#include "core/network/repository_rule.h"
#include "dev_server.h"
#include "support/log_capture.h"
#include "support/task_wait.h"
#include "support/test_certificates.h"
#include "support/test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// One request of each kind the transport makes, through the choke point.
QCoro::Task<Json> send(HttpClient &http, const QString &kind, const QString &file)
{
    if (kind == "form"_L1)
        return postForm(http, u"new_user_login"_s,
                        JsonWriter().text("phone", u"5550100001"_s).text("password", u"s3cret-pass"_s).take(),
                        BodyLog::None);
    if (kind == "empty"_L1)
        return postEmpty(http, u"centerslist"_s, RequestOptions{.body = BodyLog::None});
    if (kind == "get"_L1)
        return getJson(http, u"get_active_main_categories"_s);
    return postMultipart(http, u"updateprofile"_s, JsonWriter().text("user_id", u"1001"_s).take(),
                         {MultipartFile{u"new_image"_s, file, u"image/png"_s}}, RequestOptions{.body = BodyLog::None});
}

void addKinds()
{
    for (const char *kind : {"form", "empty", "get", "multipart"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

} // namespace

class TestTlsStrict : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_picture;
    QSslCertificate m_cert;      // for 127.0.0.1
    QSslCertificate m_otherCert; // for another host name, served at 127.0.0.1
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<devserver::DevServer> m_otherServer;
    QSslConfiguration m_defaultTls;

    std::pair<QSslCertificate, QSslKey> makeCertificate(const QString &name, const QString &altName)
    {
        const zentest::TestCertificate made = zentest::makeSelfSignedCertificate(m_dir.path(), name, altName);
        return {made.certificate, made.key};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_defaultTls = QSslConfiguration::defaultConfiguration();
        m_picture = m_dir.filePath(u"me.png"_s);
        QFile picture(m_picture);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("\x89PNG\r\n\x1a\n");
        picture.close();

        const auto [cert, key] = makeCertificate(u"127.0.0.1"_s, u"IP:127.0.0.1"_s);
        QVERIFY(!cert.isNull() && !key.isNull());
        m_cert = cert;
        m_server = std::make_unique<devserver::DevServer>();
        m_server->useTls(cert, key);
        QVERIFY(m_server->listen(0) != 0);
        QCOMPARE(m_server->baseUrl().scheme(), u"https"_s);

        const auto [otherCert, otherKey] = makeCertificate(u"service.test"_s, u"DNS:service.test"_s);
        QVERIFY(!otherCert.isNull() && !otherKey.isNull());
        m_otherCert = otherCert;
        m_otherServer = std::make_unique<devserver::DevServer>();
        m_otherServer->useTls(otherCert, otherKey);
        QVERIFY(m_otherServer->listen(0) != 0);
    }

    void init()
    {
        m_server->reset();
        m_otherServer->reset();
    }

    void cleanup()
    {
        QSslConfiguration::setDefaultConfiguration(m_defaultTls);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    }

    // A certificate nobody vouches for: every kind of request fails as a lost connection, the log
    // says why, and the stand-in never sees a request (so no field of the body left the client).
    void untrustedCertificate_data()
    {
        QTest::addColumn<QString>("kind");
        addKinds();
    }
    void untrustedCertificate()
    {
        QFETCH(QString, kind);
        QtHttpClient http(m_server->baseUrl(), 5000);
        zentest::LogCapture log;
        std::exception_ptr error;
        try {
            zentest::waitFor(send(http, kind, m_picture));
        } catch (...) {
            error = std::current_exception();
        }
        QVERIFY2(error, "the request went through");
        const EscapedError escaped = escapedFrom(error);
        QCOMPARE(escaped.kind, EscapedError::Kind::Connection);
        QVERIFY2(escaped.message.contains("SSL handshake failed"_L1), qPrintable(escaped.message));
        QVERIFY2(escaped.message.contains("self signed"_L1, Qt::CaseInsensitive) ||
                     escaped.message.contains("self-signed"_L1, Qt::CaseInsensitive),
                 qPrintable(escaped.message));
        const QStringList lines = log.startingWith(u"Request to"_s, QtCriticalMsg);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("SSL handshake failed"_L1), qPrintable(lines[0]));
        QVERIFY(!lines[0].contains("s3cret"_L1));
        QCOMPARE(m_server->requests().size(), 0);
    }

    // The same servers once their certificates are trusted: the one made for 127.0.0.1 answers (so
    // the failure above is the certificate's), the one made for another host name still fails.
    void trustedCertificate_data()
    {
        QTest::addColumn<bool>("otherName");
        QTest::newRow("made for the address") << false;
        QTest::newRow("made for another host name") << true;
    }
    void trustedCertificate()
    {
        QFETCH(bool, otherName);
        QSslConfiguration trusted = m_defaultTls;
        trusted.addCaCertificates({m_cert, m_otherCert});
        QSslConfiguration::setDefaultConfiguration(trusted);
        devserver::DevServer &server = otherName ? *m_otherServer : *m_server;
        QtHttpClient http(server.baseUrl(), 5000);
        QString outcome;
        try {
            zentest::waitFor(send(http, u"form"_s, m_picture));
            outcome = u"answered"_s;
        } catch (const NetworkException &e) {
            outcome = e.text();
        } catch (const std::exception &e) {
            outcome = u"answered"_s; // the reply's own rule (a declined login) is not this test's
        }
        if (otherName) {
            QVERIFY2(outcome.contains("SSL handshake failed"_L1), qPrintable(outcome));
            QVERIFY2(outcome.contains("host name"_L1, Qt::CaseInsensitive), qPrintable(outcome));
            QCOMPARE(server.requests().size(), 0);
        } else {
            QCOMPARE(outcome, u"answered"_s);
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(server.requests()[0].value(u"phone"_s), u"5550100001"_s);
        }
    }

    // Every setting that names a host or a page (service, meeting, viewer, checkout, ...) refuses
    // plain http to anything but a loopback address, with the settings' message; loopback passes.
    void plainHttpSettings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("page");
        int rows = 0;
        for (const AppSettings::Key &k : AppSettings::keys()) {
            if (!k.url && !k.address)
                continue;
            QTest::newRow(k.name) << QString::fromLatin1(k.name) << (k.address != nullptr);
            ++rows;
        }
        QVERIFY(rows >= 4);
    }
    void plainHttpSettings()
    {
        QFETCH(QString, name);
        QFETCH(bool, page);
        const QString path = page ? u"/checkout"_s : QString();
        const auto refused = AppSettings::load({u"zenvaro"_s, u"--"_s + name, u"http://service.example"_s + path},
                                               QProcessEnvironment());
        QVERIFY(!refused);
        QCOMPARE(refused.error(),
                 name + u": plain http is accepted only for a loopback address; use https for service.example"_s);
        for (const QString &host : {u"127.0.0.1:8080"_s, u"localhost"_s, u"[::1]:9000"_s}) {
            const auto loopback =
                AppSettings::load({u"zenvaro"_s, u"--"_s + name, u"http://"_s + host + path}, QProcessEnvironment());
            QVERIFY2(loopback, qPrintable(loopback ? QString() : loopback.error()));
        }
    }

    // The transport refuses plain http to another host (and any other scheme) itself, before a
    // connection: every connection goes through a proxy on 127.0.0.1 that counts them, and https to
    // the same host (the last row) shows that the count would see one.
    void plainHttpTransport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("refusal"); // empty: the request is made
        const QString plain = u"plain http is accepted only for a loopback address; use https for service.example"_s;
        for (const char *kind : {"form", "empty", "get", "multipart"})
            QTest::addRow("%s, plain http", kind) << QString::fromLatin1(kind) << u"http://service.example"_s << plain;
        QTest::newRow("get, a file address")
            << u"get"_s << u"file://service.example"_s << u"the scheme must be https (or http on a loopback address)"_s;
        QTest::newRow("form, https") << u"form"_s << u"https://service.example"_s << QString();
    }
    void plainHttpTransport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, host);
        QFETCH(QString, refusal);
        QTcpServer proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost, 0));
        int connections = 0;
        connect(&proxy, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = proxy.nextPendingConnection()) {
                ++connections;
                socket->abort();
                socket->deleteLater();
            }
        });
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, proxy.serverPort()));

        QtHttpClient http(QUrl(host), 3000);
        zentest::LogCapture log;
        QString outcome;
        try {
            zentest::waitFor(send(http, kind, m_picture));
        } catch (const NetworkException &e) {
            outcome = e.text();
        }
        if (refusal.isEmpty()) {
            QVERIFY(connections >= 1);
            return;
        }
        QCOMPARE(outcome, refusal);
        QCOMPARE(connections, 0);
        const QStringList lines = log.startingWith(u"Request to"_s, QtCriticalMsg);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(refusal), qPrintable(lines[0]));
    }

    // No source of the client or the stand-in (C++, QML, scripts) switches a certificate check off or
    // accepts a certificate error.
    void nothingIgnoresTlsErrors()
    {
        static const QRegularExpression refused(
            uR"(ignoreSslErrors|VerifyNone|QueryPeer|setPeerVerifyMode|ignore-certificate-errors|acceptCertificate|certificateError|ignoreCertificateErrors|allow-insecure-localhost)"_s);
        QStringList found;
        int files = 0;
        for (const char *folder : {"app", "devserver", "scripts", "cmake"}) {
            QDirIterator it(zen::test::sourceDir() + u'/' + QLatin1String(folder), QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (!path.endsWith(".cpp"_L1) && !path.endsWith(".h"_L1) && !path.endsWith(".qml"_L1) &&
                    !path.endsWith(".js"_L1) && !path.endsWith(".cmake"_L1) && !path.endsWith("CMakeLists.txt"_L1) &&
                    !QFileInfo(path).suffix().isEmpty())
                    continue;
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                ++files;
                const QString text = QString::fromUtf8(f.readAll());
                for (auto m = refused.globalMatch(text); m.hasNext();)
                    found << path + u": "_s + m.next().captured();
            }
        }
        QVERIFY2(files > 100, qPrintable(QString::number(files)));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTlsStrict)
#include "tst_tls_strict.moc"
