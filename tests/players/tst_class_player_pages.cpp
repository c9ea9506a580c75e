// What the classroom's players open, read without a display: the hosted video's id by the player's
// own link rules, the recorded class's source, the notes viewer's inline page and rotation, the live
// class's address, its meeting policy and where its page may go, and the live class's credentials
// holder.
#include "core/app_settings/app_settings.h"
#include "core/util/url_launcher.h"
#include "features/classroom/players/bloc/zoom_class_bloc.h"
#include "features/classroom/players/class_player_pages.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::classroom;
using namespace Qt::StringLiterals;

// Most slots hand literal values to static functions and compare the results, so they need neither
// a display nor a network. Tables filled by the _data slots feed their namesakes row by row. Two
// tests reach further: meetingHostsSetting() changes the application's shared settings and puts
// them back, and zoomCredentials() sends a request to the fixture's server and waits for the
// bloc's states. The meeting tests fit together, since the policy, the navigation and the setting
// all deal in the same form of host list.
class TestClassPlayerPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rules work on the text of the link, not on a parsed address, so the order of query keys
    // and the case of the host count. An id has 11 characters.
    void videoIdOfLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id"); // "" : none
        const QString id = u"aqz-KE-bpKQ"_s;
        QTest::newRow("bare id") << id << id;
        // Text of 11 characters without "http" in it is taken as an id unseen, whatever the
        // characters are. The next row has 11 too, but its "http" sends it to the link rules,
        // where it matches none.
        QTest::newRow("11 characters without http, not id characters") << u"aqz KE+bp!Q"_s << u"aqz KE+bp!Q"_s;
        QTest::newRow("11 characters with http") << u"httpKE-bpKQ"_s << u""_s;
        // The length is taken before trimming, and the two blanks make it 13. The link rules do
        // trim, as the short link row below shows.
        QTest::newRow("bare id with blanks is no longer 11") << u" aqz-KE-bpKQ "_s << u""_s;
        QTest::newRow("watch, www") << u"https://www.youtube.com/watch?v=aqz-KE-bpKQ"_s << id;
        QTest::newRow("watch, mobile, start time after") << u"https://m.youtube.com/watch?v=aqz-KE-bpKQ&t=10"_s << id;
        QTest::newRow("watch, bare site") << u"https://youtube.com/watch?v=aqz-KE-bpKQ"_s << id;
        // The rule expects v right after the question mark, so another key before it hides the id.
        // Keys after the id do no harm, as in the row with a start time.
        QTest::newRow("watch, key before v") << u"https://www.youtube.com/watch?feature=share&v=aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("watch, plain http") << u"http://www.youtube.com/watch?v=aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("watch, host in capitals") << u"https://WWW.youtube.com/watch?v=aqz-KE-bpKQ"_s << u""_s;
        // The id is cut to 9 characters, and a link has to hold 11 to give one.
        QTest::newRow("watch, short id") << u"https://www.youtube.com/watch?v=aqz-KE-bp"_s << u""_s;
        QTest::newRow("embed, main site") << u"https://www.youtube.com/embed/aqz-KE-bpKQ?rel=0"_s << id;
        QTest::newRow("embed, no-cookie") << u"https://youtube-nocookie.com/embed/aqz-KE-bpKQ"_s << id;
        QTest::newRow("embed, prefixed no-cookie") << u"https://www.youtube-nocookie.com/embed/aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("short link, trimmed") << u"  https://youtu.be/aqz-KE-bpKQ?si=x \n"_s << id;
        QTest::newRow("short link, prefixed") << u"https://www.youtu.be/aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("shorts, mobile") << u"https://m.youtube.com/shorts/aqz-KE-bpKQ"_s << id;
        // Each kind of link has its own list of hosts: the music site counts for watch links, as
        // in the next row, but not for shorts.
        QTest::newRow("shorts, music") << u"https://music.youtube.com/shorts/aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("music watch") << u"https://music.youtube.com/watch?v=aqz-KE-bpKQ"_s << id;
        QTest::newRow("watch without question mark") << u"https://youtube.com/watchv=aqz-KE-bpKQ"_s << id;
        QTest::newRow("not at the start") << u"see https://youtu.be/aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("other site") << u"https://example.com/watch?v=aqz-KE-bpKQ"_s << u""_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void videoIdOfLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(ClassPlayerPages::videoIdOf(link), id);
    }

    // The type decides how the text is read: "file" makes it a local path, and the other types in
    // these rows make it an address.
    void playbackSource_data()
    {
        QTest::addColumn<QString>("videoUrl");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QUrl>("source");
        // The blank, "#" and "?" are legal in a file name. Read as an address, the path would end
        // at the "#" and the rest would become a fragment.
        const QString cached = u"/home/asha/.cache/zen videos/class #1?.mp4"_s;
        QTest::newRow("file") << cached << u"file"_s << QUrl::fromLocalFile(cached);
        QTest::newRow("network") << u"http://127.0.0.1:8080/media/class_clip.mp4"_s << u"network"_s
                                 << QUrl(u"http://127.0.0.1:8080/media/class_clip.mp4"_s);
        QTest::newRow("no type") << u"https://cdn.example.org/a.mp4?sig=1"_s << u""_s
                                 << QUrl(u"https://cdn.example.org/a.mp4?sig=1"_s);
        // "File" with a capital is not "file", so the path is parsed as an address and ends up
        // without a scheme.
        QTest::newRow("type is exact") << u"/tmp/a.mp4"_s << u"File"_s << QUrl(u"/tmp/a.mp4"_s);
    }
    void playbackSource()
    {
        QFETCH(QString, videoUrl);
        QFETCH(QString, type);
        QFETCH(QUrl, source);
        const QUrl got = ClassPlayerPages::playbackSource(videoUrl, type);
        QCOMPARE(got, source);
        if (type == u"file"_s)
            QCOMPARE(got.toLocalFile(), videoUrl); // the whole path, "#" and "?" included
    }

    // A seek moves 10 seconds and stops at the ends: 4 - 10 gives 0 instead of -6, and 25.5 + 10
    // gives 30 instead of 35.5. A duration of 0 sets no upper limit, so the same step then lands
    // on 35.5.
    void seekTarget_data()
    {
        QTest::addColumn<double>("duration"); // 0: not known yet
        QTest::addColumn<bool>("forward");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("target");
        QTest::newRow("back at 00:04") << 30.0 << false << 4.0 << 0.0;
        QTest::newRow("forward in the last 10 s") << 30.0 << true << 25.5 << 30.0;
        QTest::newRow("forward, duration unknown") << 0.0 << true << 25.5 << 35.5;
        QTest::newRow("back, duration unknown") << 0.0 << false << 12.25 << 2.25;
    }
    void seekTarget()
    {
        QFETCH(double, duration);
        QFETCH(bool, forward);
        QFETCH(double, position);
        QFETCH(double, target);
        QCOMPARE(ClassPlayers::seekTarget(duration, forward, position), target);
    }

    // The notes' address travels as a single value in the viewer's query, so it is percent-encoded
    // as a whole. Left as it is, its "&b=2" would be read as a key of the viewer.
    void pdfEmbedAddress_data()
    {
        QTest::addColumn<QString>("pdfUrl");
        QTest::addColumn<QString>("address");
        QTest::newRow("query of its own")
            << u"https://cdn.example.org/notes.pdf?a=1&b=2"_s
            << u"https://viewer.example.org/viewer?url=https%3A%2F%2Fcdn.example.org%2Fnotes.pdf%3Fa%3D1%26b%3D2&embedded=true"_s;
        // Empty notes still give a complete viewer address, with an empty url value.
        QTest::newRow("empty") << u""_s << u"https://viewer.example.org/viewer?url=&embedded=true"_s;
        QTest::newRow("markup") << u"x\"><script>"_s
                                << u"https://viewer.example.org/viewer?url=x%22%3E%3Cscript%3E&embedded=true"_s;
    }
    void pdfEmbedAddress()
    {
        QFETCH(QString, pdfUrl);
        QFETCH(QString, address);
        const QUrl host(u"https://viewer.example.org"_s);
        QCOMPARE(ClassPlayerPages::pdfEmbedAddress(host, pdfUrl), address);
        const QString page = ClassPlayerPages::pdfViewerPage(host, pdfUrl);
        // The address contains the "&" before "embedded", which has to be written as &amp; inside
        // the attribute. The plain address would therefore not be found in the page.
        QVERIFY(page.contains(u"src=\""_s + address.toHtmlEscaped() + u'"'));
        // The sandbox lets the viewer run scripts and keep its own origin. Whatever is not named
        // stays barred, such as pop-ups and navigating the page around the frame.
        QVERIFY(page.contains(u"sandbox=\"allow-scripts allow-same-origin\""_s));
        QVERIFY(!page.contains(u"<script"_s));
    }

    // Each tap adds a quarter turn to the angle it is given: 90, 180, 270, 0, 90. The fourth tap
    // wraps to 0 instead of reaching 360, and the fifth shows that the round starts again.
    void rotation()
    {
        int angle = 0;
        QStringList scripts;
        for (int tap = 0; tap < 5; ++tap) {
            angle = ClassPlayerPages::nextRotation(angle);
            scripts << ClassPlayerPages::rotationScript(angle);
        }
        QCOMPARE(angle, 90);
        // Index 3 is the fourth tap. The angle is a whole number, but the script writes it with
        // one decimal.
        QCOMPARE(scripts.at(3), u"document.querySelector('iframe').style.transform = 'rotate(0.0deg)';"_s);
        QCOMPARE(scripts.at(4), u"document.querySelector('iframe').style.transform = 'rotate(90.0deg)';"_s);
        QCOMPARE(ClassPlayerPages::rotationScript(270),
                 u"document.querySelector('iframe').style.transform = 'rotate(270.0deg)';"_s);
    }

    void meetingStartUrl()
    {
        const QUrl host(u"https://meet.example.org"_s);
        // Without an address of its own, the class opens the start page on the meeting host. A
        // given address is used unchanged, query included, as the second check shows.
        QCOMPARE(ClassPlayerPages::meetingStartUrl(u""_s, host),
                 QUrl(u"https://meet.example.org/studentstartsession.php"_s));
        QCOMPARE(ClassPlayerPages::meetingStartUrl(u"https://meet.example.org/j/1?name=Asha"_s, host),
                 QUrl(u"https://meet.example.org/j/1?name=Asha"_s));
    }

    // An address passes when its host and port are listed and it uses https, or http on a loopback
    // host. A list entry without a port stands for the default one, so meet.example.org does not
    // cover 8443.
    void meetingPolicy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("listed https host") << u"https://meet.example.org/room?name=Asha"_s << true;
        QTest::newRow("host without case") << u"https://MEET.example.org/room"_s << true;
        QTest::newRow("http off loopback") << u"http://meet.example.org/room"_s << false;
        QTest::newRow("unlisted port") << u"https://meet.example.org:8443/room"_s << false;
        QTest::newRow("loopback, listed port") << u"http://127.0.0.1:8443/meeting"_s << true;
        // Port 9000 is listed for localhost but not for 127.0.0.1. The two names are compared as
        // text and do not stand in for each other, so each needs its own entry.
        QTest::newRow("loopback, unlisted port") << u"http://127.0.0.1:9000/meeting"_s << false;
        QTest::newRow("loopback name, listed port") << u"http://localhost:9000/meeting"_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("unlisted host") << u"https://other.example.org/room"_s << false;
        QTest::newRow("user info") << u"https://asha@meet.example.org/room"_s << false;
        QTest::newRow("empty") << u""_s << false;
    }
    void meetingPolicy()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        const QStringList hosts{u"127.0.0.1:8443"_s, u"meet.example.org"_s, u"localhost:9000"_s};
        QCOMPARE(UrlLauncher::isAllowedMeetingUrl(QUrl(address), hosts), allowed);
    }

    // Where the live class's page may go: its own page stays on the meeting hosts (other addresses
    // the launcher takes go to the desktop), its frames over http(s).
    void meetingNavigation_data()
    {
        using Way = ClassPlayerPages::MeetingNavigation;
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("mainFrame");
        // The enum is stored as an int, a type QTest can keep in a column and print when a row
        // fails.
        QTest::addColumn<int>("way");
        QTest::newRow("page on a meeting host") << u"https://meet.example.org/room"_s << true << int(Way::LoadInView);
        QTest::newRow("page on another host") << u"https://other.example.org/x"_s << true << int(Way::OpenOutside);
        // The host is listed without a port, so 8443 is not a meeting address. It is still an
        // ordinary web address, and therefore goes to the desktop instead of being refused.
        QTest::newRow("page on an unlisted port")
            << u"https://meet.example.org:8443/x"_s << true << int(Way::OpenOutside);
        QTest::newRow("page over http off loopback")
            << u"http://meet.example.org/room"_s << true << int(Way::OpenOutside);
        QTest::newRow("mail address") << u"mailto:help@example.com"_s << true << int(Way::OpenOutside);
        QTest::newRow("telephone") << u"tel:+915550104477"_s << true << int(Way::OpenOutside);
        QTest::newRow("page of a local file") << u"file:///etc/passwd"_s << true << int(Way::Refuse);
        QTest::newRow("page of data") << u"data:text/html,<b>x</b>"_s << true << int(Way::Refuse);
        // A scheme that is neither web, mail nor telephone is not handed to the desktop either, so
        // the page cannot start another program through it.
        QTest::newRow("page of a custom scheme") << u"zoommtg://join?x=1"_s << true << int(Way::Refuse);
        // A frame is not held to the host list, because a meeting page may embed content from
        // elsewhere.
        QTest::newRow("frame on another host") << u"https://cdn.example.net/widget"_s << false << int(Way::LoadInView);
        QTest::newRow("frame over http") << u"http://cdn.example.net/widget"_s << false << int(Way::LoadInView);
        QTest::newRow("frame of a local file") << u"file:///etc/passwd"_s << false << int(Way::Refuse);
        // The same mail address opens outside when the page itself goes there. From a frame it is
        // refused, so embedded content does not reach the desktop.
        QTest::newRow("frame of a mail address") << u"mailto:help@example.com"_s << false << int(Way::Refuse);
    }
    void meetingNavigation()
    {
        QFETCH(QString, address);
        QFETCH(bool, mainFrame);
        QFETCH(int, way);
        const QStringList hosts{u"meet.example.org"_s};
        QCOMPARE(int(ClassPlayerPages::meetingNavigation(QUrl(address), mainFrame, hosts)), way);
    }

    void meetingHostsSetting()
    {
        AppSettings &settings = AppSettings::current();
        // The reference above points at settings shared by the whole process, so a full copy is
        // kept to put back at the end. Later slots would otherwise see these hosts.
        const AppSettings saved = settings;
        settings.meetingHost = QUrl(u"https://meet.example.org"_s);
        settings.meetingHosts = u"a.example.org, 127.0.0.1:8443  b.example.org:444"_s;
        // The setting is split at commas and blanks, and the double blank yields no empty entry.
        // Its order is kept, and the host of meetingHost comes last.
        QCOMPARE(UrlLauncher::meetingHosts(),
                 (QStringList{u"a.example.org"_s, u"127.0.0.1:8443"_s, u"b.example.org:444"_s, u"meet.example.org"_s}));
        settings = saved;
    }

    // All replies arrive with status 200, so the outcome depends on the body. A refusal shows the
    // server's own message, while missing data or a body that is not JSON falls back to the bloc's
    // fixed text.
    void zoomCredentials_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: the stand-in's own
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("credentials") << QByteArray() << 200 << int(ZoomClassBloc::Kind::CredentialsLoaded) << u""_s;
        QTest::newRow("success without data")
            << QByteArray(R"({"action":"get_zoom_credential","Success":true,"Message":"ok"})") << 200
            << int(ZoomClassBloc::Kind::Error) << ZoomClassBloc::UnexpectedText;
        QTest::newRow("refused") << QByteArray(
                                        R"({"action":"get_zoom_credential","Success":false,"Message":"No meeting"})")
                                 << 200 << int(ZoomClassBloc::Kind::Error) << u"No meeting"_s;
        QTest::newRow("undecodable") << QByteArray("<html>") << 200 << int(ZoomClassBloc::Kind::Error)
                                     << ZoomClassBloc::UnexpectedText;
    }
    void zoomCredentials()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, message);
        zen::test::ServiceFixture fx;
        // An empty reply leaves the server's own answer in place, and the status column then has
        // no effect. The override has to be set before the event below sends the request.
        if (!reply.isEmpty())
            fx.server->setOverride(u"get_zoom_credential"_s, {.status = status, .body = reply});
        zentest::LogCapture log;
        auto bloc = sl.get<ZoomClassBloc>();
        QList<int> kinds;
        // The connection is made before the event is added, so the Loading state is not missed.
        connect(bloc.get(), &BlocBase::stateEmitted, bloc.get(), [&](int k, const QVariantMap &) { kinds << k; });
        bloc->add(zoom_class::LoadZoomCredentials{});
        // Two states are expected, Loading and then the outcome. The macro keeps the event loop
        // running while it waits, up to 10 seconds, which the reply needs in order to arrive.
        QTRY_COMPARE_WITH_TIMEOUT(kinds.size(), 2, 10000);
        QCOMPARE(kinds.first(), int(ZoomClassBloc::Kind::Loading));
        QCOMPARE(kinds.last(), kind);
        QCOMPARE(bloc->fields().value(u"message"_s).toString(), message);
        // Credentials are present exactly when the outcome is CredentialsLoaded, so an error
        // leaves none to read.
        QCOMPARE(bloc->credentials().has_value(), kind == int(ZoomClassBloc::Kind::CredentialsLoaded));
        if (bloc->credentials()) {
            // The credentials stay in memory: no log line carries them.
            const QString secret = bloc->credentials()->appSecret.value_or(QString());
            // A missing secret becomes an empty string, and looking for that in the log would
            // prove nothing. This check makes the next one count.
            QVERIFY(!secret.isEmpty());
            QVERIFY(!log.contains(secret));
        }
    }
};

// The guiless main creates a QCoreApplication, which gives the test an event loop without needing
// a display.
QTEST_GUILESS_MAIN(TestClassPlayerPages)
#include "tst_class_player_pages.moc"
