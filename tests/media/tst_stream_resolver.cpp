// The fallback player's stream resolution: the yt-dlp resolver run through a stand-in program, the
// choice of stream, the state holder's outcome, and closing while a lookup runs.
#include "features/shared/media/data/yt_dlp_stream_resolver.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "yt_dlp_stub.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zen::media;

Q_DECLARE_METATYPE(zen::media::StreamManifest)

class TestStreamResolver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initialiseMediaEngine(); }

    void videoIdIsChecked_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters, digits, - and _") << "aqz-KE_bpK9" << true;
        QTest::newRow("ten characters") << "aqz-KE-bpK" << false;
        QTest::newRow("twelve characters") << "aqz-KE-bpKQx" << false;
        QTest::newRow("trailing newline") << "aqz-KE-bpKQ\n" << false;
        QTest::newRow("an option") << "--exec=rm_x" << false;
        QTest::newRow("query injection") << "aqz-KE&list" << false;
        QTest::newRow("empty") << "" << false;
    }
    void videoIdIsChecked()
    {
        QFETCH(QString, videoId);
        QFETCH(bool, valid);
        QCOMPARE(YtDlpStreamResolver::isValidVideoId(videoId), valid);
    }

    void highestBitrateWins_data()
    {
        QTest::addColumn<StreamManifest>("manifest");
        QTest::addColumn<QString>("expected");
        const auto s = [](const char *name, double tbr, int w, int h) {
            return MuxedStreamInfo{QUrl(QStringLiteral("https://m.test/") + QLatin1String(name)), tbr, w, h};
        };
        QTest::newRow("higher bitrate") << StreamManifest{{s("360", 500, 640, 360), s("720", 1500, 1280, 720)}}
                                        << "720";
        QTest::newRow("bitrate over size")
            << StreamManifest{{s("small-rich", 900, 640, 360), s("big", 800, 1280, 720)}} << "small-rich";
        QTest::newRow("tie: larger picture")
            << StreamManifest{{s("480", 700, 854, 480), s("720", 700, 1280, 720)}} << "720";
        QTest::newRow("full tie: first listed")
            << StreamManifest{{s("a", 700, 640, 360), s("b", 700, 640, 360)}} << "a";
        QTest::newRow("none") << StreamManifest{} << "";
    }
    void highestBitrateWins()
    {
        QFETCH(StreamManifest, manifest);
        QFETCH(QString, expected);
        const auto best = manifest.withHighestBitrate();
        QCOMPARE(best ? best->url.path().mid(1) : QString(), expected);
    }

    // Through the state holder: what the view shows, what the player opens, what the program got.
    void resolution_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("programExists");
        QTest::addColumn<QString>("opened"); // empty: the error view
        const QString id = QStringLiteral("aqz-KE-bpKQ");
        QTest::newRow("combined 360p and 720p")
            << id << readFixture("ytdlp_combined.json") << 0 << true << "https://media.example.test/combined-720.mp4";
        QTest::newRow("adaptive streams only") << id << readFixture("ytdlp_adaptive_only.json") << 0 << true << "";
        QTest::newRow("invalid id") << "aqz-KE-bp/Q" << readFixture("ytdlp_combined.json") << 0 << true << "";
        QTest::newRow("non-zero exit") << id << readFixture("ytdlp_combined.json") << 1 << true << "";
        QTest::newRow("malformed JSON") << id << readFixture("ytdlp_truncated.json") << 0 << true << "";
        QTest::newRow("not JSON at all") << id << QByteArray("ERROR: Private video") << 0 << true << "";
        QTest::newRow("program missing") << id << QByteArray() << 0 << false << "";
    }
    void resolution()
    {
        QFETCH(QString, videoId);
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        QFETCH(bool, programExists);
        QFETCH(QString, opened);

        YtDlpStub stub;
        stub.write(output, exitCode);
        const QString program = programExists ? stub.program() : stub.program() + QStringLiteral("-missing");
        YoutubeFallbackBloc bloc(std::make_shared<YtDlpStreamResolver>(program));
        bloc.setVideoId(videoId);
        QVERIFY(bloc.loading());
        QVERIFY(!bloc.error());

        QSignalSpy changes(&bloc, &zen::BlocBase::stateEmitted);
        bloc.start();
        QTRY_VERIFY(!bloc.loading());
        QCOMPARE(bloc.error(), opened.isEmpty());
        QCOMPARE(bloc.player()->source(), opened.isEmpty() ? QUrl() : QUrl(opened));
        // Once: loading goes to playing or to error and never back.
        QTest::qWait(100);
        QCOMPARE(changes.count(), 1);

        if (YtDlpStreamResolver::isValidVideoId(videoId) && programExists)
            QCOMPARE(stub.recordedArguments(),
                     QStringList({"-J", "--no-playlist", "--", "https://www.youtube.com/watch?v=" + videoId}));
        else
            QVERIFY(stub.recordedArguments().isEmpty());
    }

    void closingWhileResolving_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void closingWhileResolving()
    {
        QFETCH(bool, destroy);
        YtDlpStub stub;
        stub.write(readFixture("ytdlp_combined.json"), 0, 2);
        QPointer<YoutubeFallbackBloc> bloc =
            new YoutubeFallbackBloc(std::make_shared<YtDlpStreamResolver>(stub.program()));
        QSignalSpy changes(bloc.data(), &zen::BlocBase::stateEmitted);
        bloc->setVideoId(QStringLiteral("aqz-KE-bpKQ"));
        bloc->start();
        QTRY_VERIFY(!stub.recordedArguments().isEmpty()); // the lookup is running

        if (destroy)
            delete bloc.data();
        else
            bloc->close();
        QTest::qWait(2500);

        QVERIFY2(!QFile::exists(stub.finishedFile()), "the lookup was not ended");
        QCOMPARE(changes.count(), 0);
        if (!destroy) {
            QVERIFY(bloc->loading());
            QVERIFY(!bloc->error());
            QVERIFY(!bloc->player()); // released with the view
            delete bloc.data();
        }
    }

    void controlTexts()
    {
        QCOMPARE(YoutubeFallbackBloc(std::shared_ptr<StreamResolver>()).speedLabels(),
                 QStringList({"0.5x", "1.0x", "1.25x", "1.5x", "1.75x", "2.0x"}));
        QCOMPARE(YoutubeFallbackBloc::timeText(5.9, 600), QStringLiteral("00:05 / 10:00"));
        QCOMPARE(YoutubeFallbackBloc::timeText(3725, 7200), QStringLiteral("01:02:05 / 02:00:00"));
    }
};

QTEST_MAIN(TestStreamResolver)
#include "tst_stream_resolver.moc"
