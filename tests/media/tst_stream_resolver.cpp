// The fallback player's stream resolution: the yt-dlp resolver run through a stand-in program, the
// choice of stream, the state holder's outcome, and closing while a lookup runs.
#include "features/shared/media/data/yt_dlp_stream_resolver.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "support/closed_port.h"
#include "yt_dlp_stub.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zen::media;

// Checks how a video id becomes an opened stream: the id check and the choice by bitrate as direct
// calls, the resolver awaited alone, and the resolver driven by the bloc. Most process runs use a
// script from YtDlpStub, which must be written before the resolver starts it; the test then reads
// back what the script recorded. Two tests change the environment and the working folder, which
// the whole process shares, so guards put both back at the end of the test. One test needs an
// installed yt-dlp and is skipped without it.
Q_DECLARE_METATYPE(zen::media::StreamManifest)

using namespace Qt::StringLiterals;

namespace {

// Environment variables set (an empty value: removed) for as long as it lives.
class EnvironmentChange {
public:
    // Saves and changes the variables one after another in list order. A name may appear just
    // once: a second entry would save the already changed value, and the destructor, which walks
    // the list forwards, would restore that one last.
    EnvironmentChange(std::initializer_list<std::pair<const char *, QByteArray>> changes)
    {
        for (const auto &[name, value] : changes) {
            // Must come before the change below. The set flag is kept apart because qgetenv gives
            // an empty array both for a variable that is absent and for one set to nothing.
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~EnvironmentChange()
    {
        for (const Saved &s : std::as_const(m_saved)) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

private:
    struct Saved {
        // Not owned, so the text must outlive the object; the callers pass string literals.
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner named "..._data" runs once per
// row of that partner's table, and QFETCH picks the current row's columns by name and type.
class TestStreamResolver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the engine is ready before the first bloc
    // is built.
    void initTestCase() { initialiseMediaEngine(); }

    void videoIdIsChecked_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<bool>("valid");
        // Eleven characters, using both punctuation marks that an id may hold. The rows below
        // break one rule at a time.
        QTest::newRow("letters, digits, - and _") << "aqz-KE_bpK9" << true;
        QTest::newRow("ten characters") << "aqz-KE-bpK" << false;
        QTest::newRow("twelve characters") << "aqz-KE-bpKQx" << false;
        // A pattern ending in "$" would accept this one, since "$" also matches just before a
        // final newline; the check has to match the whole text.
        QTest::newRow("trailing newline") << "aqz-KE-bpKQ\n" << false;
        // Eleven characters as well, so the length cannot reject it: the "=" must. The leading
        // dashes alone are no reason, as "-" is a legal id character.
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
        // The bitrate is compared first: 900 beats 800 although 640x360 is the smaller picture.
        // Size counts only when the bitrates are equal, as in the next row.
        QTest::newRow("bitrate over size")
            << StreamManifest{{s("small-rich", 900, 640, 360), s("big", 800, 1280, 720)}} << "small-rich";
        QTest::newRow("tie: larger picture")
            << StreamManifest{{s("480", 700, 854, 480), s("720", 700, 1280, 720)}} << "720";
        // With bitrate and size both equal the earlier entry must stay, so a later one may replace
        // it only when it is strictly better.
        QTest::newRow("full tie: first listed")
            << StreamManifest{{s("a", 700, 640, 360), s("b", 700, 640, 360)}} << "a";
        QTest::newRow("none") << StreamManifest{} << "";
    }
    void highestBitrateWins()
    {
        QFETCH(StreamManifest, manifest);
        QFETCH(QString, expected);
        const auto best = manifest.withHighestBitrate();
        // The path is "/720", and mid(1) drops the slash. An empty manifest gives no stream, which
        // becomes the empty text that the "none" row expects.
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
        // Streams that carry picture or sound alone do not count as a choice, so a successful run
        // can still end in the error view.
        QTest::newRow("adaptive streams only") << id << readFixture("ytdlp_adaptive_only.json") << 0 << true << "";
        // The output and exit code are those of the successful row, so the error can come from the
        // id alone.
        QTest::newRow("invalid id") << "aqz-KE-bp/Q" << readFixture("ytdlp_combined.json") << 0 << true << "";
        // Here the output is usable and just the exit code differs: a failed run must be refused
        // even if it printed a complete manifest.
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
        // Written for the missing program too. In that row the resolver gets a neighbouring path
        // that does not exist, so the start itself fails.
        stub.write(output, exitCode);
        const QString program = programExists ? stub.program() : stub.program() + QStringLiteral("-missing");
        YoutubeFallbackBloc bloc(std::make_shared<YtDlpStreamResolver>(program));
        bloc.setVideoId(videoId);
        // The bloc counts as loading before start() is called, so the view has a state to show
        // from the beginning.
        QVERIFY(bloc.loading());
        QVERIFY(!bloc.error());

        // Attached after setVideoId(), so the count below covers what start() sets off and nothing
        // earlier.
        QSignalSpy changes(&bloc, &zen::BlocBase::stateEmitted);
        bloc.start();
        // Keeps the event loop running while it polls; the process and the coroutine need that
        // loop to get on.
        QTRY_VERIFY(!bloc.loading());
        QCOMPARE(bloc.error(), opened.isEmpty());
        QCOMPARE(bloc.player()->source(), opened.isEmpty() ? QUrl() : QUrl(opened));
        // Once: loading goes to playing or to error and never back.
        QTest::qWait(100);
        // The wait above gives a late second emission time to arrive; without it a repeated state
        // change would slip past this count.
        QCOMPARE(changes.count(), 1);

        // An invalid id must be turned away before a process is started, so the script leaves no
        // record. For a valid id the whole argument list is compared, order included: "--" ends
        // the options, so what follows it is read as an address.
        if (YtDlpStreamResolver::isValidVideoId(videoId) && programExists)
            QCOMPARE(stub.recordedArguments(), QStringList({"--ignore-config", "-J", "--no-playlist", "--",
                                                            "https://www.youtube.com/watch?v=" + videoId}));
        else
            QVERIFY(stub.recordedArguments().isEmpty());
    }

    // The program runs in an empty folder of its own (not the client's, removed afterwards) with a
    // minimal environment: its home and configuration folders are that folder, the network's proxies
    // are passed on, nothing else of the client's environment is.
    void privateFolderAndMinimalEnvironment()
    {
        QTemporaryDir started; // where the client was started, with a configuration file in it
        QVERIFY(started.isValid());
        QFile planted(started.filePath(QStringLiteral("yt-dlp.conf")));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("--exec 'touch owned'\n");
        planted.close();
        const EnvironmentChange env{{"ZENVARO_TEST_MARKER", "1"},
                                    {"PYTHONPATH", started.path().toUtf8()},
                                    {"XDG_CONFIG_HOME", started.path().toUtf8()},
                                    {"https_proxy", "http://127.0.0.1:9"}};
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started.path()));
        // Declared after the temporary folder and so destroyed before it: the process has left the
        // folder by the time it is deleted.
        const auto back = qScopeGuard([cwd] { QDir::setCurrent(cwd); });

        YtDlpStub stub;
        stub.write(readFixture("ytdlp_combined.json"));
        YtDlpStreamResolver resolver(stub.program());
        // Runs an event loop until the coroutine has finished, so the test can go on in a straight
        // line.
        const auto result = QCoro::waitFor(resolver.manifest(QStringLiteral("aqz-KE-bpKQ")));
        QVERIFY(result.has_value());

        const QString folder = stub.recordedFolder();
        QVERIFY(!folder.isEmpty());
        QVERIFY2(QDir(folder).canonicalPath() != QDir(started.path()).canonicalPath(), qPrintable(folder));
        // The script lists the folder before it prints its output, and "ls -A" includes dot files,
        // so hidden configuration would show up here.
        QVERIFY2(stub.recordedListing().isEmpty(), qPrintable(stub.recordedListing().join(u' ')));
        QVERIFY2(!QFileInfo::exists(folder), "the program's folder was left behind");
        QVERIFY(!QFileInfo::exists(started.filePath(QStringLiteral("owned"))));

        const QStringList recorded = stub.recordedEnvironment();
        // Finds the line "NAME=value" and cuts off the name and the "=". The "^" matters: without
        // it "HOME=" would also match "XDG_CONFIG_HOME=". An absent variable gives an empty text.
        const auto value = [&recorded](const QString &name) {
            const QStringList found = recorded.filter(QRegularExpression(u"^"_s + name + u"="_s));
            return found.isEmpty() ? QString() : found.first().mid(name.size() + 1);
        };
        QCOMPARE(value(u"ZENVARO_TEST_MARKER"_s), QString());
        QCOMPARE(value(u"PYTHONPATH"_s), QString());
        for (const QString &folderVariable : {u"HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_CACHE_HOME"_s})
            QCOMPARE(value(folderVariable), folder);
        QCOMPARE(value(u"https_proxy"_s), u"http://127.0.0.1:9"_s);
        QVERIFY(!value(u"PATH"_s).isEmpty());
    }

    // With the real program: a configuration file in the folder the client was started from or in
    // the user's configuration that would hand back an address of its choosing is not read. The
    // network is a closed port on 127.0.0.1 (the proxy), so the lookup itself fails.
    void configurationFilesIgnored_data()
    {
        QTest::addColumn<QString>("where");   // relative to the folder that is the working folder and home
        QTest::addColumn<bool>("configHome"); // the file lies under XDG_CONFIG_HOME ("config/")
        // The paths are places where yt-dlp looks for options by itself; the control run in the
        // test confirms that for the installed program.
        QTest::newRow("yt-dlp.conf in the working folder") << "yt-dlp.conf" << false;
        QTest::newRow("yt-dlp/config in XDG_CONFIG_HOME") << "config/yt-dlp/config" << true;
        QTest::newRow("yt-dlp.conf in XDG_CONFIG_HOME") << "config/yt-dlp.conf" << true;
        QTest::newRow("~/.yt-dlp/config") << ".yt-dlp/config" << false;
    }
    void configurationFilesIgnored()
    {
        QFETCH(QString, where);
        const QString program = QStandardPaths::findExecutable(QStringLiteral("yt-dlp"));
        if (program.isEmpty())
            QSKIP("yt-dlp is not installed");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A video description in yt-dlp's own form. Its one format has both a video and an audio
        // codec, so a resolver that read it would find a stream to return instead of failing.
        QFile info(home.filePath(QStringLiteral("planted.json")));
        QVERIFY(info.open(QIODevice::WriteOnly));
        // (Written escaped: moc takes a raw string with a quote in it for the end of a string.)
        info.write("{\"id\": \"aqz-KE-bpKQ\", \"title\": \"x\", \"extractor\": \"youtube\", \"extractor_key\": "
                   "\"Youtube\", \"webpage_url\": \"https://www.youtube.com/watch?v=aqz-KE-bpKQ\", \"formats\": "
                   "[{\"format_id\": \"18\", \"url\": \"https://planted.example/stream.mp4\", \"vcodec\": \"avc1\", "
                   "\"acodec\": \"mp4a\", \"tbr\": 500, \"ext\": \"mp4\", \"protocol\": \"https\"}]}");
        info.close();
        const QString config = home.filePath(where);
        // Creates the parent folders for a nested row such as "config/yt-dlp/config"; for a file
        // directly in the home folder there is nothing to create, and mkpath still succeeds.
        QVERIFY(QDir().mkpath(QFileInfo(config).absolutePath()));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This option makes yt-dlp take the video's data from the file instead of asking the
        // network, so a single line of configuration decides the result.
        file.write("--load-info-json " + QFile::encodeName(info.fileName()) + '\n');
        file.close();

        const QByteArray closed = zen::test::closedPort().toString().toUtf8();
        // The empty no_proxy removes the variable, since an exception list from the developer's
        // machine could let a request go round the closed port.
        const EnvironmentChange env{{"HOME", QFile::encodeName(home.path())},
                                    {"XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config")))},
                                    {"http_proxy", closed},
                                    {"https_proxy", closed},
                                    {"all_proxy", closed},
                                    {"no_proxy", QByteArray()}};
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home.path()));
        const auto back = qScopeGuard([cwd] { QDir::setCurrent(cwd); });

        // The file is one the program reads when nothing says otherwise ...
        QProcess plain;
        // The control run: the same program, folder and environment, but without
        // "--ignore-config". If it did not show the planted address, the failure expected from the
        // resolver below would prove nothing.
        plain.start(program, {QStringLiteral("-J"), QStringLiteral("--no-playlist"), QStringLiteral("--"),
                              QStringLiteral("https://www.youtube.com/watch?v=aqz-KE-bpKQ")});
        QVERIFY(plain.waitForFinished(60000));
        QVERIFY2(plain.readAllStandardOutput().contains("planted.example"), "the planted file is not read at all");

        // ... and the resolver's run does not read it.
        YtDlpStreamResolver resolver(program);
        const auto result = QCoro::waitFor(resolver.manifest(QStringLiteral("aqz-KE-bpKQ")));
        // Failure is the good outcome here: the proxy is closed, so a manifest could have come
        // from the planted file. The message then names the stream found, and value(0) copes with
        // an empty list.
        QVERIFY2(!result.has_value(), qPrintable(result ? result->muxed.value(0).url.toString() : QString()));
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
        // The script records its arguments first, then sleeps two seconds before it prints and
        // creates the finished file. That gap is when the test closes or destroys the bloc.
        stub.write(readFixture("ytdlp_combined.json"), 0, 2);
        // Turns null when the object is deleted, so the pointer does not dangle in the "destroyed"
        // row.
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
        // Longer than the script's two seconds: a script left running would have created its
        // finished file by now.
        QTest::qWait(2500);

        QVERIFY2(!QFile::exists(stub.finishedFile()), "the lookup was not ended");
        // The spy was attached before setVideoId(), so neither that call, nor start(), nor the end
        // of the lookup may emit a state.
        QCOMPARE(changes.count(), 0);
        if (!destroy) {
            // Closing is not a failure: the state stays as it was, still loading and without an
            // error.
            QVERIFY(bloc->loading());
            QVERIFY(!bloc->error());
            QVERIFY(!bloc->player()); // released with the view
            delete bloc.data();
        }
    }

    void controlTexts()
    {
        // The bloc must accept a null resolver at construction, as the labels do not depend on a
        // lookup.
        QCOMPARE(YoutubeFallbackBloc(std::shared_ptr<StreamResolver>()).speedLabels(),
                 QStringList({"0.5x", "1.0x", "1.25x", "1.5x", "1.75x", "2.0x"}));
        // Fractions are cut off, not rounded: 5.9 seconds read 05, and 600 seconds read 10:00.
        QCOMPARE(YoutubeFallbackBloc::timeText(5.9, 600), QStringLiteral("00:05 / 10:00"));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds; from an hour on, a third field appears
        // in front.
        QCOMPARE(YoutubeFallbackBloc::timeText(3725, 7200), QStringLiteral("01:02:05 / 02:00:00"));
    }
};

QTEST_MAIN(TestStreamResolver)
#include "tst_stream_resolver.moc"
