// Service HTML on screen (ServiceHtmlText): an https picture is fetched from a server on 127.0.0.1
// through the image cache and shown inside the column, a local-file picture is never opened, and a
// tapped link goes through the locator's UrlLauncher, whose refusal is reported as a failed launch.
#include "core/di/service_locator.h"
#include "core/util/file_cache.h"
#include "core/util/url_launcher.h"
#include "features/shared/presentation/app/image_cache.h"
#include "qml_modules.h"
#include "support/test_paths.h"

#include <QBuffer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <sys/inotify.h>
#include <unistd.h>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// Records what would reach the desktop instead of opening it; the allow-list is the real one.
class RecordingLauncher : public UrlLauncher {
public:
    bool desktopOpens = true;
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return desktopOpens;
    }
};

// Tells whether anything opened or read one file since the watch began.
class FileWatch {
public:
    explicit FileWatch(const QString &path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FileWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    bool touched()
    {
        char buffer[4096];
        m_touched = m_touched || ::read(m_fd, buffer, sizeof buffer) > 0;
        return m_touched;
    }

private:
    int m_fd;
    int m_watch = -1;
    bool m_touched = false;
};

bool isGreen(QColor c)
{
    return c.green() > 120 && c.red() < 80 && c.blue() < 120;
}

// The box of the green pixels of `image` (the test picture), in logical pixels.
QRect greenBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isGreen(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    const qreal dpr = image.devicePixelRatio();
    return QRect(qRound(box.x() / dpr), qRound(box.y() / dpr), qRound(box.width() / dpr), qRound(box.height() / dpr));
}

QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class ServiceHtmlScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_localPicture;
    QHttpServer m_https;
    quint16 m_port = 0;
    int m_pictureRequests = 0;
    std::shared_ptr<RecordingLauncher> m_launcher = std::make_shared<RecordingLauncher>();
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;

    QUrl picture() const { return QUrl(u"https://127.0.0.1:%1/pic.png"_s.arg(m_port)); }

    // A white window with one ServiceHtmlText ("html") 200 wide.
    QQuickItem *show(const QString &html, const QByteArray &body = {})
    {
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        installImageCache(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData(
            "import QtQuick\nimport Zenvaro.Shared\nWindow { width: 400; height: 300; color: \"white\"\n" +
                (body.isEmpty() ? QByteArray("ServiceHtmlText { objectName: \"html\"; x: 10; width: 200 }") : body) +
                "\n}",
            QUrl(u"qrc:/service_html_test.qml"_s));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        auto *item = m_window->findChild<QQuickItem *>(u"html"_s);
        if (item)
            item->setProperty(body.isEmpty() ? "html" : "text", html);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window) ? item : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile certFile(QStringLiteral(ZEN_TEST_TLS_DIR "/cert.pem"));
        QFile keyFile(QStringLiteral(ZEN_TEST_TLS_DIR "/key.pem"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());
        // The client trusts the test server's own certificate, and nothing else is changed.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusted);

        const QByteArray picture = png(QSize(400, 100), QColor(0x20, 0xA0, 0x40));
        m_https.route(u"/pic.png"_s, [this, picture] {
            ++m_pictureRequests;
            return QHttpServerResponse("image/png", picture);
        });
        const QByteArray longPicture = picture + QByteArray(GeneralFileCache::maximumFileSize, '\0');
        m_https.route(u"/long.png"_s, [longPicture] { return QHttpServerResponse("image/png", longPicture); });
        m_https.sslSetup(certificate, key);
        m_port = m_https.listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_port != 0);

        QVERIFY(m_dir.isValid());
        m_localPicture = m_dir.filePath(u"local.png"_s);
        QFile local(m_localPicture);
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(png(QSize(40, 40), Qt::red));
    }

    void init()
    {
        sl.reset();
        sl.registerInstance<UrlLauncher>(m_launcher);
        m_launcher->opened.clear();
        m_launcher->desktopOpens = true;
        QDir(GeneralFileCache::directory()).removeRecursively();
        m_pictureRequests = 0;
    }

    void cleanup()
    {
        delete m_window.data();
        m_engine.reset();
        sl.reset();
    }

    // The https picture comes once from the server, through the image cache, at the column's
    // width; the local one is never opened.
    void picturesOnScreen()
    {
        FileWatch watch(m_localPicture);
        QVERIFY(watch.isValid());
        const QString html =
            u"<p>Top</p><p><img src=\"%1\"></p><p><img src=\"file://%2\" width=\"40\" "
            "height=\"40\"><img src=\" %2\" width=\"40\"></p><p>End</p>"_s.arg(picture().toString(), m_localPicture);
        QQuickItem *text = show(html);
        QVERIFY(text);
        QTRY_COMPARE(text->property("pendingImages").toInt(), 0);
        const QString shown = text->property("text").toString();
        QVERIFY2(shown.contains(u"<img src=\"%1\" width=\"200\" height=\"50\">"_s.arg(picture().toString())),
                 qPrintable(shown));
        QVERIFY2(!shown.contains(u"local.png"_s), qPrintable(shown));

        QRect box;
        QTRY_VERIFY_WITH_TIMEOUT((box = greenBox(m_window->grabWindow())).width() >= 199, 10000);
        QVERIFY2(box.width() <= 201 && qAbs(box.height() - 50) <= 1 && qAbs(box.x() - 10) <= 1,
                 qPrintable(u"%1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        m_window->grabWindow().save(zen::test::binaryDir() + QStringLiteral("/service_html.png"));

        // The size was read once from the server; the Text's own load came from the disk cache.
        QCOMPARE(m_pictureRequests, 1);
        GeneralDiskCache cache(GeneralFileCache::directory());
        QVERIFY(cache.metaData(picture()).isValid());
        QVERIFY(!watch.touched());

        // A narrower column: the picture follows without another fetch.
        text->setWidth(100);
        QVERIFY(text->property("text").toString().contains(
            u"<img src=\"%1\" width=\"100\" height=\"25\">"_s.arg(picture().toString())));
        QTRY_VERIFY((box = greenBox(m_window->grabWindow())).width() <= 101);
        QVERIFY(box.width() >= 99 && qAbs(box.height() - 25) <= 1);
        QCOMPARE(m_pictureRequests, 1);
    }

    // The size the Text gives the picture (400 x 100) in a column 200 wide.
    void pictureSizes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("no size") << "" << QSize(200, 50);
        QTest::newRow("a width only") << "width=\"300\"" << QSize(200, 50);
        QTest::newRow("a height only") << "height=\"20\"" << QSize(80, 20);
        QTest::newRow("both, inside the column") << "width=\"100\" height=\"100\"" << QSize(100, 100);
        QTest::newRow("a share of the column") << "width=\"50%\"" << QSize(100, 25);
    }
    void pictureSizes()
    {
        QFETCH(QString, attributes);
        QFETCH(QSize, shown);
        QQuickItem *text = show(u"<img src=\"%1\" %2>"_s.arg(picture().toString(), attributes));
        QVERIFY(text);
        QRect box;
        QTRY_VERIFY_WITH_TIMEOUT(qAbs((box = greenBox(m_window->grabWindow())).width() - shown.width()) <= 1, 10000);
        QVERIFY2(qAbs(box.height() - shown.height()) <= 1, qPrintable(u"%1x%2"_s.arg(box.width()).arg(box.height())));
    }

    // A picture that can't be read stays out, and nothing waits for it: one the server does not
    // have, and one longer than a fetch reads (a picture whose header is fine).
    void unreadablePicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/missing.png";
        QTest::newRow("longer than a fetch reads") << "/long.png";
    }
    void unreadablePicture()
    {
        QFETCH(QString, path);
        const QString missing = u"https://127.0.0.1:%1%2"_s.arg(m_port).arg(path);
        QQuickItem *text = show(u"<p>a<img src=\"%1\">b</p>"_s.arg(missing));
        QVERIFY(text);
        QCOMPARE(text->property("pendingImages").toInt(), 1);
        QCOMPARE(text->property("text").toString(), u"<p>ab</p>"_s);
        QTRY_COMPARE(text->property("pendingImages").toInt(), 0);
        QCOMPARE(text->property("text").toString(), u"<p>ab</p>"_s);
    }

    // Without the helper a rich-text Text does read a local picture: the watch above sees it.
    void aPlainTextReadsALocalPicture()
    {
        FileWatch watch(m_localPicture);
        QVERIFY(watch.isValid());
        QVERIFY(show(u"<img src=\"file://%1\">"_s.arg(m_localPicture),
                     "Text { objectName: \"html\"; textFormat: Text.RichText }"));
        QTRY_VERIFY(watch.touched());
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<bool>("reachesDesktop");
        QTest::addColumn<bool>("opened"); // linkOpened, else linkFailed
        QTest::newRow("https") << "https://zen.test/more" << true << true << true;
        QTest::newRow("mailto") << "mailto:help@zen.test" << true << true << true;
        QTest::newRow("tel") << "tel:+911234567890" << true << true << true;
        QTest::newRow("the desktop can't open it") << "https://zen.test/more" << false << true << false;
        QTest::newRow("a local file is refused") << "file:///etc/passwd" << true << false << false;
        QTest::newRow("a script is refused") << "javascript:alert(1)" << true << false << false;
        QTest::newRow("a custom scheme is refused") << "zenvaro://open" << true << false << false;
    }
    // Whatever the link, the locator's launcher decides, and a refusal is a failed launch.
    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, desktopOpens);
        QFETCH(bool, reachesDesktop);
        QFETCH(bool, opened);
        m_launcher->desktopOpens = desktopOpens;
        QQuickItem *text = show(u"<p>Some text</p>"_s);
        QVERIFY(text);
        QSignalSpy openedSpy(text, SIGNAL(linkOpened(QString)));
        QSignalSpy failedSpy(text, SIGNAL(linkFailed(QString)));
        QVERIFY(QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, link)));
        QCOMPARE(m_launcher->opened, reachesDesktop ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
        QCOMPARE(openedSpy.count(), opened ? 1 : 0);
        QCOMPARE(failedSpy.count(), opened ? 0 : 1);
        QCOMPARE((opened ? openedSpy : failedSpy).first().first().toString(), link);
    }

    // A click on a kept link opens it; a link whose address was taken out is plain text.
    void clickedLinks_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("reachesDesktop");
        QTest::newRow("kept") << "https://zen.test/more" << true;
        QTest::newRow("taken out") << "file:///etc/passwd" << false;
    }
    void clickedLinks()
    {
        QFETCH(QString, href);
        QFETCH(bool, reachesDesktop);
        QQuickItem *text = show(u"<p><a href=\"%1\">Open this link</a> for more.</p>"_s.arg(href));
        QVERIFY(text);
        QSignalSpy failedSpy(text, SIGNAL(linkFailed(QString)));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, text->mapToScene(QPointF(20, 8)).toPoint());
        QCOMPARE(m_launcher->opened.size(), reachesDesktop ? 1 : 0);
        if (reachesDesktop)
            QCOMPARE(m_launcher->opened.first(), QUrl(href));
        QCOMPARE(failedSpy.count(), 0);
    }
};

QTEST_MAIN(ServiceHtmlScreenTest)
#include "tst_service_html_screen.moc"
