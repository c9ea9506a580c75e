// The media engine and the fallback player under a real display: a clip made by the build, served
// over HTTP with byte ranges, played through libmpv's render API, driven through the player's
// controls; and the two frames that place the player.
#include "core/di/service_locator.h"
#include "core/theme/size_config.h"
#include "core/util/url_launcher.h"
#include "features/shared/media/data/yt_dlp_stream_resolver.h"
#include "features/shared/media/engine/mpv_controller.h"
#include "features/shared/media/engine/mpv_video_item.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "qml_modules.h"
#include "range_file_server.h"
#include "support/test_certificates.h"
#include "support/test_paths.h"
#include "yt_dlp_stub.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <mpv/client.h>

using namespace zen;
using namespace zen::media;

namespace {
const QString kVideoId = QStringLiteral("aqz-KE-bpKQ");

QByteArray manifestFor(const QUrl &url)
{
    return QStringLiteral(R"({"id": "aqz-KE-bpKQ", "formats": [
        {"format_id": "18", "url": "%1", "vcodec": "avc1.42001E", "acodec": "mp4a.40.2", "tbr": 300.5, "width": 320, "height": 240}]})")
        .arg(url.toString())
        .toUtf8();
}

// Records what it is asked to open instead of starting a program; the allow-list is the real one.
class RecordingLauncher : public UrlLauncher {
public:
    QList<QUrl> launched;
    bool desktopOpens = true;

protected:
    bool openUrl(const QUrl &url) override
    {
        launched.append(url);
        return desktopOpens;
    }
};

// Whether a library whose file name starts with `name` is mapped into this process.
bool libraryMapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        if (slash >= 0 && line.mid(slash + 1).startsWith(name))
            return true;
    }
    return false;
}

QString screenshotDir()
{
    const QString dir = zen::test::binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}
} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RangeFileServer> m_server;
    YtDlpStub m_stub;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QObject *m_root = nullptr;
    std::shared_ptr<RecordingLauncher> m_launcher = std::make_shared<RecordingLauncher>();

    QObject *singleton(const char *name) const
    {
        return m_engine->singletonInstance<QObject *>(qmlTypeId("Zenvaro.Shared", 1, 0, name));
    }

    // Waits until the fallback player in the window plays and shows its controls over a frame.
    void waitForPlayingWithControls(YoutubeFallbackBloc *bloc)
    {
        QVERIFY(bloc);
        QTRY_VERIFY_WITH_TIMEOUT(!bloc->loading() && bloc->player() && bloc->player()->position() > 1.5, 10000);
        bloc->player()->pause();
        QTRY_VERIFY(bloc->player()->isPaused());
        auto *surface = find("fallbackControlsSurface");
        QVERIFY(surface);
        const QPoint centre = surface->mapToScene(QPointF(surface->width() / 2, surface->height() / 2)).toPoint();
        QTest::mouseMove(m_window.get(), centre + QPoint(0, 40));
        QTest::mouseMove(m_window.get(), centre + QPoint(0, 42));
        QTRY_COMPARE(find("fallbackControls")->childItems().last()->opacity(), 1.0);
    }

    // Shows the fallback player for a video whose stream is `source` and waits until the address is
    // resolved; nullptr when the player is missing or the resolution failed.
    YoutubeFallbackBloc *showFallback(const QUrl &source)
    {
        useManifest(source);
        if (!show("Item { YoutubeEmbedBlockedFallback { anchors.fill: parent; videoId: \"" + kVideoId.toUtf8() +
                  "\" } }"))
            return nullptr;
        auto *bloc = find<YoutubeFallbackBloc>("youtubeFallbackBloc");
        if (!bloc || !QTest::qWaitFor([bloc] { return !bloc->loading(); }, 5000) || bloc->error())
            return nullptr;
        return bloc;
    }

    // Shows `qml` (the body of an Item filling the window) in a fresh window.
    QQuickItem *show(const QByteArray &qml, QSize size = {640, 360})
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        SizeConfig::init(size.width(), size.height());
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\nimport Zenvaro.Media\n" +
                              qml,
                          QUrl("qrc:/test.qml"));
        m_root = component.create();
        if (!m_root) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(m_root);
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        // No sound device is needed here.
        for (auto *bloc : m_root->findChildren<YoutubeFallbackBloc *>())
            bloc->player()->setMpvProperty("ao", QStringLiteral("null"));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return item;
    }

    template <typename T = QQuickItem>
    T *find(const char *name) const
    {
        return m_root ? m_root->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    // Like a user: move the mouse over the player (the controls show), then click the item.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPoint target = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(m_window.get(), target + QPoint(3, 3));
        QTest::mouseMove(m_window.get(), target);
        QTRY_VERIFY(item->isVisible() && item->opacity() > 0);
        auto *controls = find("fallbackControls");
        if (controls)
            QTRY_COMPARE(controls->childItems().last()->opacity(), 1.0);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, target);
    }

    void useManifest(const QUrl &streamUrl, int exitCode = 0) { m_stub.write(manifestFor(streamUrl), exitCode); }

private Q_SLOTS:
    void initTestCase()
    {
        initialiseMediaEngine();
        m_server = std::make_unique<RangeFileServer>(zen::test::programDir() + QStringLiteral("/clip.mp4"),
                                                     QStringLiteral("/clip.mp4"));
        QVERIFY2(m_server->isListening(), "test clip missing or server not listening");
        const QString program = m_stub.program();
        sl.reset();
        sl.registerFactory<StreamResolver>([program] { return std::make_shared<YtDlpStreamResolver>(program); });
        sl.registerInstance<UrlLauncher>(m_launcher);
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
    }

    void cleanup()
    {
        delete m_root;
        m_root = nullptr;
        m_window.reset();
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        sl.reset();
    }

    // Start-up only prepares the engine; libmpv (and all it loads) comes with the first player.
    void engineLibraryOpensWithTheFirstPlayer()
    {
        QVERIFY2(!libraryMapped("libmpv.so"), "libmpv was loaded before any player existed");
        {
            MpvController controller;
            QVERIFY(controller.core());
        }
        QVERIFY(libraryMapped("libmpv.so"));
    }

    // The first loadfile waits until a video item has made the render context.
    void loadWaitsForRenderContext()
    {
        MpvController controller;
        controller.setMpvProperty("ao", QStringLiteral("null"));
        QSignalSpy loaded(&controller, &MpvController::fileLoaded);
        QVERIFY(controller.open(m_server->url("/clip.mp4")));
        QTest::qWait(700);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(controller.duration(), 0.0);

        QQuickWindow window;
        window.resize(320, 240);
        MpvVideoItem item(window.contentItem());
        item.setSize(QSizeF(320, 240));
        item.setController(&controller);
        window.show();
        QVERIFY(loaded.wait(15000));
        QTRY_VERIFY_WITH_TIMEOUT(item.renderedFrameCount() > 5, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(qRound(controller.duration()), 30, 5000);
        QTRY_VERIFY(controller.bufferedPosition() > 1.0);
        QVERIFY(m_server->rangeRequests() > 0);

        // Not a black picture: testsrc is all colour bars and a moving gradient.
        const QImage frame = window.grabWindow();
        frame.save(screenshotDir() + "/mpv_video_item.png");
        int coloured = 0;
        for (int y = 0; y < frame.height(); y += 8)
            for (int x = 0; x < frame.width(); x += 8)
                coloured += qGray(frame.pixel(x, y)) > 40;
        QVERIFY2(coloured > 100, "the rendered picture is black");
        // Upright: testsrc's rainbow band runs across the lower part, left of it the bar is black.
        QVERIFY(qGray(frame.pixel(10, frame.height() * 0.2)) < 40);
        QVERIFY(QColor(frame.pixel(10, frame.height() * 0.8)).saturation() > 128);
    }

    void controlsDrivePlayback()
    {
        auto *bloc = showFallback(m_server->url("/clip.mp4"));
        QVERIFY(bloc);
        MpvController *player = bloc->player();
        QCOMPARE(player->source(), m_server->url("/clip.mp4"));

        // Plays: the position advances.
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.5, 10000);
        const double p1 = player->position();
        QTest::qWait(1000);
        QVERIFY2(player->position() > p1 + 0.5, qPrintable(QString::number(player->position())));

        // Back 10 s from a few seconds in: the start.
        QVERIFY(player->position() < 9.0);
        click(find("fallbackSeekBack"));
        QTRY_VERIFY(player->position() < 1.0);

        // Forward 10 s.
        QTRY_VERIFY(player->position() > 1.0);
        const double before = player->position();
        click(find("fallbackSeekForward"));
        QTRY_VERIFY(player->position() > before + 9.5);
        QVERIFY2(player->position() < before + 11.5, qPrintable(QString::number(player->position())));

        // Forward 10 s near the end: the end, not past it.
        player->seek(25.0);
        QTRY_VERIFY(player->position() >= 25.0);
        click(find("fallbackSeekForward"));
        QTRY_VERIFY_WITH_TIMEOUT(player->eofReached(), 5000);
        QVERIFY(player->position() > player->duration() - 0.2);
        // mpv's clock may end a fraction of a millisecond past the duration (the last audio
        // frame's rounding); a seek past the end would be a whole step.
        QVERIFY2(player->position() <= player->duration() + 0.005,
                 qPrintable(
                     QStringLiteral("%1 > %2").arg(player->position(), 0, 'f', 4).arg(player->duration(), 0, 'f', 4)));

        // Play from the end starts again.
        click(find("fallbackPlayPause"));
        QTRY_VERIFY(!player->isPaused() && player->position() < 2.0);

        // Speed 1.5 from the menu sets mpv's speed.
        click(find("fallbackSpeedButton"));
        auto *menuItem = find("fallbackSpeedItem_1.5x");
        QTRY_VERIFY(menuItem && menuItem->isVisible());
        click(menuItem);
        QTRY_COMPARE(player->speed(), 1.5);
        char *speed = mpv_get_property_string(player->core()->handle(), "speed");
        QCOMPARE(QByteArray(speed), QByteArray("1.500000"));
        mpv_free(speed);
        // Reopened, the menu lists all six speeds and marks none.
        click(find("fallbackSpeedButton"));
        QTRY_VERIFY(find("fallbackSpeedItem_2.0x") && find("fallbackSpeedItem_2.0x")->isVisible());
        QTRY_COMPARE(find<QObject>("fallbackSpeedMenu")->property("opened").toBool(), true);
        m_window->grabWindow().save(screenshotDir() + "/fallback_speed_menu.png");
        for (const QString &label : bloc->speedLabels()) {
            auto *item = find(qPrintable("fallbackSpeedItem_" + label));
            QVERIFY2(item && item->isVisible(), qPrintable(label));
            QVERIFY(!item->property("checked").toBool());
        }
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!find("fallbackSpeedItem_2.0x")->isVisible());

        // A press at the middle of the seek bar seeks to the middle of the video.
        auto *seekBar = find("fallbackSeekBar");
        QTest::mouseMove(m_window.get(), seekBar->mapToScene(QPointF(seekBar->width() / 2 + 3, 4)).toPoint());
        QTRY_COMPARE(find("fallbackControls")->childItems().last()->opacity(), 1.0);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {},
                          seekBar->mapToScene(QPointF(seekBar->width() / 2, seekBar->height() / 2)).toPoint());
        QTRY_VERIFY(player->position() > 14.5 && player->position() < 17.0);

        // Pause stops the position.
        click(find("fallbackPlayPause"));
        QTRY_VERIFY(player->isPaused());
        QTest::qWait(200);
        const double paused = player->position();
        QTest::qWait(1000);
        QCOMPARE(player->position(), paused);

        // Full screen moves the player to the window's top level and back.
        auto *area = find("fallbackPlayerArea");
        click(find("fallbackFullScreen"));
        QTRY_VERIFY(player->isFullScreen());
        QCOMPARE(area->parentItem(), m_window->contentItem());
        QCOMPARE(area->size(), m_window->contentItem()->size());
        click(find("fallbackFullScreen"));
        QTRY_VERIFY(!player->isFullScreen());
        QCOMPARE(area->parentItem(), find("youtubeEmbedBlockedFallback"));
    }

    // A stream that can't be opened: mpv's own error text reaches the state holder; the view stays.
    void failedStreamCarriesMpvError()
    {
        useManifest(m_server->url("/missing.mp4"));
        QVERIFY(show("Item { YoutubeEmbedBlockedFallback { anchors.fill: parent; videoId: \"" + kVideoId.toUtf8() +
                     "\" } }"));
        auto *bloc = find<YoutubeFallbackBloc>("youtubeFallbackBloc");
        QTRY_VERIFY_WITH_TIMEOUT(!bloc->loading(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(bloc->playbackError(), QString::fromUtf8(mpv_error_string(MPV_ERROR_LOADING_FAILED)),
                                  10000);
        QCOMPARE(bloc->player()->errorText(), bloc->playbackError());
        QVERIFY(!bloc->error());
        QVERIFY(!find("fallbackError")->isVisible());
    }

    // Streams over https are checked like every other connection of the client: a media server whose
    // certificate nobody vouches for gets no request, and the player ends with mpv's text for a file
    // that can't be opened; with that certificate among the trusted authorities (SSL_CERT_FILE, as the
    // process's TLS library reads it) the same clip plays.
    void certificatesAreChecked_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("a certificate the system does not trust") << false;
        QTest::newRow("its certificate trusted") << true;
    }
    void certificatesAreChecked()
    {
        QFETCH(bool, trusted);
        QTemporaryDir dir;
        const zentest::TestCertificate made =
            zentest::makeSelfSignedCertificate(dir.path(), QStringLiteral("127.0.0.1"), QStringLiteral("IP:127.0.0.1"));
        QVERIFY(!made.isNull());
        RangeFileServer https(zen::test::programDir() + QStringLiteral("/clip.mp4"), QStringLiteral("/clip.mp4"),
                              made.certificate, made.key);
        QVERIFY(https.isListening());
        const QUrl clip = https.url(QStringLiteral("/clip.mp4"));
        QCOMPARE(clip.scheme(), QStringLiteral("https"));

        const QByteArray authorities = qgetenv("SSL_CERT_FILE");
        const auto restore = qScopeGuard([authorities] {
            if (authorities.isNull())
                qunsetenv("SSL_CERT_FILE");
            else
                qputenv("SSL_CERT_FILE", authorities);
        });
        if (trusted)
            qputenv("SSL_CERT_FILE", QFile::encodeName(made.certificateFile));
        else
            qunsetenv("SSL_CERT_FILE");

        auto *bloc = showFallback(clip);
        QVERIFY(bloc);
        MpvController *player = bloc->player();
        QCOMPARE(player->source(), clip);
        if (trusted) {
            QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.5, 10000);
            QCOMPARE(qRound(player->duration()), 30);
            QVERIFY(https.requests() > 0);
            QCOMPARE(bloc->playbackError(), QString());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(bloc->playbackError(),
                                      QString::fromUtf8(mpv_error_string(MPV_ERROR_LOADING_FAILED)), 10000);
            QCOMPARE(player->errorText(), bloc->playbackError());
            QCOMPARE(https.requests(), 0);
            QCOMPARE(player->duration(), 0.0);
        }
    }

    void unavailableVideoShowsErrorText()
    {
        m_stub.write(manifestFor(m_server->url("/clip.mp4")), 1, 1);
        QVERIFY(show("Item { YoutubeEmbedBlockedFallback { anchors.fill: parent; videoId: \"" + kVideoId.toUtf8() +
                     "\" } }"));
        auto *error = find("fallbackError");
        QVERIFY(find("fallbackLoading")->isVisible());
        QTest::qWait(300);
        m_window->grabWindow().save(screenshotDir() + "/fallback_loading.png");
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 5000);
        QVERIFY(!find("fallbackLoading")->isVisible());
        QCOMPARE(find("fallbackErrorText")->property("text").toString(),
                 QStringLiteral("This video isn't available right now."));
        m_window->grabWindow().save(screenshotDir() + "/fallback_error.png");
    }

    void windowsWebViewLayout_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("with a description")
            << "<p><a href=\"https://zen.test/more\">Read more</a> about this lesson.</p>"
               "<h3>What you will learn</h3><ul><li>Reading a velocity-time graph</li><li>Finding the area under "
               "it</li></ul>"
               "<p>Questions? Write to <a href=\"mailto:help@zen.test\">help@zen.test</a>.</p>";
        QTest::newRow("without one") << "";
    }
    void windowsWebViewLayout()
    {
        QFETCH(QString, description);
        useManifest(m_server->url("/clip.mp4"));
        const QSize size(1000, 800);
        QVERIFY(show("Item { WindowsWebView { objectName: \"view\"; anchors.fill: parent; videoId: \"" +
                         kVideoId.toUtf8() + "\" } }",
                     size));
        find("view")->setProperty("description", description);

        auto *player = find("windowsWebViewPlayer");
        QCOMPARE(player->y(), 0.0);
        QCOMPARE(player->height(), 0.78 * size.height());
        QCOMPARE(player->width(), double(size.width()));
        auto *area = find("windowsWebViewDescription");
        QCOMPARE(area->isVisible(), !description.isEmpty());
        if (description.isEmpty())
            return;
        QCOMPARE(area->y(), player->height() + 10.0); // a gap of one unit
        QCOMPARE(area->y() + area->height(), double(size.height()));
        QCOMPARE(area->property("contentHeight").toDouble(), find("windowsWebViewDescriptionText")->implicitHeight());

        waitForPlayingWithControls(find<YoutubeFallbackBloc>("youtubeFallbackBloc"));
        m_window->grabWindow().save(screenshotDir() + "/windows_webview.png");
    }

    // A tapped link opens through the launcher; a failed open shows the message. A link to a local
    // file was taken out of the description, so it is plain text.
    void descriptionLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("https") << "https://zen.test/more" << true << true << false;
        QTest::newRow("mailto") << "mailto:help@zen.test" << true << true << false;
        QTest::newRow("tel") << "tel:+911234567890" << true << true << false;
        QTest::newRow("a local file is no link") << "file:///etc/passwd" << true << false << false;
        QTest::newRow("desktop can't open it") << "https://zen.test/more" << false << true << true;
    }
    void descriptionLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, desktopOpens);
        QFETCH(bool, launched);
        QFETCH(bool, errorShown);
        m_launcher->launched.clear();
        m_launcher->desktopOpens = desktopOpens;
        useManifest(m_server->url("/clip.mp4"));
        QVERIFY(show("Item { WindowsWebView { objectName: \"view\"; anchors.fill: parent; videoId: \"" +
                         kVideoId.toUtf8() + "\" } }",
                     QSize(800, 600)));
        find("view")->setProperty("description",
                                  QStringLiteral("<p><a href=\"%1\">Open this link</a> for more.</p>").arg(link));
        QObject *snackBar = singleton("SnackBarUtil");
        QVERIFY(snackBar);
        QMetaObject::invokeMethod(snackBar, "dismiss");
        QTRY_VERIFY(!snackBar->property("showing").toBool());

        auto *text = find("windowsWebViewDescriptionText");
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, text->mapToScene(QPointF(20, 8)).toPoint());
        QTest::qWait(100);
        QCOMPARE(m_launcher->launched, launched ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
        QCOMPARE(snackBar->property("showing").toBool(), errorShown);
        if (errorShown)
            QCOMPARE(snackBar->property("message").toString(), QStringLiteral("Unable to launch url."));
        QMetaObject::invokeMethod(snackBar, "dismiss");
    }

    // The dialog's close icon closes the dialog; the page under it stays.
    void videoDialog()
    {
        useManifest(m_server->url("/clip.mp4"));
        const QSize size(1000, 800);
        QVERIFY(show(R"(Item {
            StackView {
                id: stack
                objectName: "stack"
                anchors.fill: parent
                initialItem: Rectangle {
                    objectName: "pageUnder"
                    color: "#eef2f7"
                    Text { anchors.centerIn: parent; text: "Result analysis"; font.pixelSize: 28 }
                }
            }
            Dialog {
                id: dialog
                objectName: "videoDialog"
                modal: true
                anchors.centerIn: Overlay.overlay
                width: parent.width * 0.9
                padding: 0
                contentItem: WindowsAnimatedVideoDialogWidget {
                    videoId: ")" +
                         kVideoId.toUtf8() + R"("
                    onCloseRequested: dialog.close()
                }
            }
        })",
                     size));
        auto *dialog = find<QObject>("videoDialog");
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());

        auto *box = find("videoDialogBox");
        QCOMPARE(box->height(), 0.8 * size.height());
        auto *fallback = box->findChild<QQuickItem *>("youtubeEmbedBlockedFallback");
        QCOMPARE(fallback->position(), QPointF(20, 20)); // padding of two units
        QCOMPARE(fallback->size(), box->size() - QSizeF(40, 40));
        QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::white));
        auto *close = find("videoDialogClose");
        QCOMPARE(close->size(), QSizeF(40, 40));
        QCOMPARE(close->mapToItem(box, QPointF(close->width(), 0)), QPointF(box->width(), 0));

        waitForPlayingWithControls(fallback->findChild<YoutubeFallbackBloc *>("youtubeFallbackBloc"));
        m_window->grabWindow().save(screenshotDir() + "/video_dialog.png");

        const QPoint closeAt = close->mapToScene(QPointF(20, 20)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, closeAt);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(find("stack")->property("depth").toInt(), 1);
        QVERIFY(find("pageUnder")->isVisible());
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "tst_media_player.moc"
