// The pure rules of a class series' detail and a topic's videos: the footer's label and action for
// every standing, the live class's address (the student's name encoded twice, the query kept), which
// live-class and video addresses the client opens, and the count of refused permissions.
#include "core/app_settings/app_settings.h"
#include "core/prefs/preferences_store.h"
#include "core/util/url_launcher.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_bloc.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_bloc.h"

#include <QTest>

using namespace zen;
using namespace zen::classroom;
using Action = CourseDetailBloc::Action;

// The data tables below use these types as column types. QTest::addColumn and QFETCH carry each
// cell through Qt's metatype system, so a type used in a column has to be known there.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<zen::auth::UserModel>)
Q_DECLARE_METATYPE(QList<zen::PermissionStatus>)

namespace {

// Builds a series with just the four fields the footer tables vary. A negative durations value
// leaves videoDuration untouched, 0 stores an empty list and 2 stores two default entries, so a
// table can tell "no list" from "an empty list".
ClassSeries seriesOf(std::optional<QString> type, std::optional<qint64> subscribed, int durations,
                     std::optional<QString> isZoom = std::nullopt)
{
    ClassSeries s;
    s.type = std::move(type);
    s.isSubscribed = subscribed;
    s.isZoom = std::move(isZoom);
    if (durations >= 0)
        s.videoDuration = QList<VideoDuration>(durations, VideoDuration{});
    return s;
}

// The user has an id even when the name is nullopt. This lets the tables separate a cached user
// without a name from no cached user at all, which is an empty optional.
std::optional<auth::UserModel> userNamed(std::optional<QString> name)
{
    auth::UserModel user;
    user.id = QStringLiteral("1001");
    user.name = std::move(name);
    return user;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. The rows
// are the specification here, and the slot bodies only fetch the cells and compare them. A new
// case therefore normally needs a new row and no new code.
class CourseDetailRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The label is "Contact Us" only for "Paid" with 0, otherwise "Start". A series that is not
    // "Paid" opens its content on 1 and subscribes on 0, whatever its durations. With another or
    // an absent number it calls if there are durations, else does nothing. A "Paid" series without
    // durations does nothing. With durations, 1 leads to the live session or the content, and 0 or
    // absent leads to a call.
    void footer_data()
    {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<std::optional<qint64>>("subscribed");
        QTest::addColumn<int>("durations"); // -1: no list
        QTest::addColumn<std::optional<QString>>("isZoom");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Action>("action");
        const std::optional<QString> paid = QStringLiteral("Paid"), free = QStringLiteral("Free"), none;
        const std::optional<QString> zoom = QStringLiteral("true"), noZoom;
        // The value 2 stands for a number that is neither 0 nor 1. Its row expects the same call
        // as an absent number.
        const std::optional<qint64> one = 1, zero = 0, absent, other = 2;
        QTest::newRow("free, 1, none") << free << one << -1 << noZoom << "Start" << Action::OpenContent;
        QTest::newRow("free, 1, some, live") << free << one << 2 << zoom << "Start" << Action::OpenContent;
        QTest::newRow("free, 0, none") << free << zero << 0 << noZoom << "Start" << Action::Subscribe;
        QTest::newRow("no type, 0, some") << none << zero << 2 << noZoom << "Start" << Action::Subscribe;
        QTest::newRow("free, absent, none") << free << absent << -1 << noZoom << "Start" << Action::None;
        QTest::newRow("free, absent, empty list") << free << absent << 0 << noZoom << "Start" << Action::None;
        QTest::newRow("free, absent, some") << free << absent << 2 << noZoom << "Start" << Action::Call;
        QTest::newRow("free, 2, some") << free << other << 2 << noZoom << "Start" << Action::Call;
        QTest::newRow("Paid, 0, none") << paid << zero << 0 << noZoom << "Contact Us" << Action::None;
        QTest::newRow("Paid, 0, some") << paid << zero << 5 << noZoom << "Contact Us" << Action::Call;
        QTest::newRow("Paid, 0, some, live") << paid << zero << 2 << zoom << "Contact Us" << Action::Call;
        QTest::newRow("Paid, 1, none") << paid << one << -1 << zoom << "Start" << Action::None;
        QTest::newRow("Paid, 1, some, live") << paid << one << 2 << zoom << "Start" << Action::LiveSession;
        // The live flag is compared exactly. "True" is not "true", so this series opens its
        // content where the "true" row above goes to the live session.
        QTest::newRow("Paid, 1, some, \"True\"")
            << paid << one << 2 << std::optional<QString>(QStringLiteral("True")) << "Start" << Action::OpenContent;
        QTest::newRow("Paid, 1, some") << paid << one << 2 << noZoom << "Start" << Action::OpenContent;
        QTest::newRow("Paid, absent, none") << paid << absent << 0 << noZoom << "Start" << Action::None;
        QTest::newRow("Paid, absent, some") << paid << absent << 2 << noZoom << "Start" << Action::Call;
        // The type is compared exactly too. Lower-case "paid" counts as not paid, so 0 gives
        // "Start" and a subscription, not "Contact Us" and a call.
        QTest::newRow("\"paid\", 0, some")
            << std::optional<QString>(QStringLiteral("paid")) << zero << 2 << noZoom << "Start" << Action::Subscribe;
    }
    void footer()
    {
        QFETCH(std::optional<QString>, type);
        QFETCH(std::optional<qint64>, subscribed);
        QFETCH(int, durations);
        QFETCH(std::optional<QString>, isZoom);
        QFETCH(QString, label);
        QFETCH(Action, action);
        const CourseDetailBloc::Footer f = CourseDetailBloc::footerFor(seriesOf(type, subscribed, durations, isZoom));
        QCOMPARE(f.label, label);
        QCOMPARE(f.action, action);
    }

    // The name travels as Base64 of its UTF-8 bytes, percent-encoded twice. "Ravi" becomes
    // UmF2aQ==, then UmF2aQ%3D%3D, and the second pass turns each % into %25, which gives
    // UmF2aQ%253D%253D.
    void launchAddress_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<std::optional<auth::UserModel>>("user");
        QTest::addColumn<QString>("address");
        const QString base = QStringLiteral("https://meet.example/studentstartsession.php");
        QTest::newRow("Ravi") << base + "?meeting=7" << userNamed(QStringLiteral("Ravi"))
                              << base + "?meeting=7&name=UmF2aQ%253D%253D";
        // With no user, no name or an empty name the address carries the Base64 of "Unnamed User".
        // Those twelve bytes fill whole groups of three, so there is no = padding and nothing to
        // escape.
        QTest::newRow("nobody cached") << base + "?meeting=7" << std::optional<auth::UserModel>()
                                       << base + "?meeting=7&name=VW5uYW1lZCBVc2Vy";
        QTest::newRow("a user without a name") << base << userNamed(std::nullopt) << base + "?name=VW5uYW1lZCBVc2Vy";
        QTest::newRow("an empty name") << base << userNamed(QString()) << base + "?name=VW5uYW1lZCBVc2Vy";
        // The new name takes the place of the old one. It stays between meeting and lang and does
        // not move to the end, where it goes when the address had no name.
        QTest::newRow("an existing name is replaced, other keys kept")
            << base + "?meeting=90011&name=Guest&lang=en" << userNamed(QStringLiteral("Ravi"))
            << base + "?meeting=90011&name=UmF2aQ%253D%253D&lang=en";
        // The first name is replaced where it stands and the later one is dropped, so x ends up
        // last and the address holds one name.
        QTest::newRow("two names leave one")
            << base + "?name=a&x=1&name=b" << userNamed(QStringLiteral("Ravi")) << base + "?name=UmF2aQ%253D%253D&x=1";
        // Names whose UTF-8 bytes give "+" and "/" in the Base64 text.
        QTest::newRow("UTF-8 name with +")
            << base << userNamed(QString::fromUtf8("राज")) << base + "?name=4KSw4KS%252B4KSc";
        QTest::newRow("UTF-8 name with / and =")
            << base << userNamed(QString::fromUtf8("Zoë")) << base + "?name=Wm%252FDqw%253D%253D";
        // The topic's value contains an escaped space and an escaped ampersand. Both must come out
        // escaped as they went in, because a bare ampersand would split the value into two keys.
        QTest::newRow("values encoded again") << base + "?topic=a%20b%26c" << userNamed(QStringLiteral("Ravi"))
                                              << base + "?topic=a%20b%26c&name=UmF2aQ%253D%253D";
    }
    void launchAddress()
    {
        QFETCH(QString, session);
        QFETCH(std::optional<auth::UserModel>, user);
        QFETCH(QString, address);
        QCOMPARE(CourseDetailBloc::sessionLaunchUrl(session, user), address);
    }

    // A listed entry without a port covers only the default https port, so meet.example does not
    // admit port 8443, while an entry with a port admits that port. Plain http passes only for the
    // listed loopback address and port. Sub-domains and addresses with user info are turned down
    // even on a listed host.
    void meetingAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https on a listed host") << "https://meet.example/s?x=1" << true;
        QTest::newRow("host in other capitals") << "https://MEET.example/s" << true;
        QTest::newRow("second listed host and port") << "https://live.example:8443/s" << true;
        QTest::newRow("a listed host on another port") << "https://meet.example:8443/s" << false;
        QTest::newRow("http on a listed host") << "http://meet.example/s" << false;
        QTest::newRow("https elsewhere") << "https://evil.example/s" << false;
        QTest::newRow("a sub-domain of a listed host") << "https://x.meet.example/s" << false;
        QTest::newRow("user info") << "https://me@meet.example/s" << false;
        QTest::newRow("http on the listed loopback") << "http://127.0.0.1:8080/s" << true;
        QTest::newRow("http on another loopback port") << "http://127.0.0.1:8081/s" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "/studentstartsession.php" << false;
        QTest::newRow("empty") << "" << false;
    }
    void meetingAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        const QStringList hosts{QStringLiteral("meet.example"), QStringLiteral("live.example:8443"),
                                QStringLiteral("127.0.0.1:8080")};
        // StrictMode makes QUrl reject malformed text where the tolerant mode would repair it, so
        // the rule is tested on the address exactly as written in the row.
        QCOMPARE(UrlLauncher::isMeetingAddress(QUrl(address, QUrl::StrictMode), hosts), opens);
    }

    // Applies the meeting-address rule through the bloc, which takes its hosts from the
    // application settings and the address as plain text. Empty and unparsable text must give
    // false as well.
    void startableSessions_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("startable");
        QTest::newRow("listed") << "https://meet.example/studentstartsession.php?meeting=1" << true;
        QTest::newRow("empty") << "" << false;
        // A port number ends at 65535, so QUrl cannot accept 99999999 and the address is invalid
        // although its host is the listed one.
        QTest::newRow("unparsable") << "https://meet.example:99999999/" << false;
        QTest::newRow("unlisted host") << "https://other.example/s" << false;
        QTest::newRow("plain http") << "http://meet.example/s" << false;
    }
    void startableSessions()
    {
        QFETCH(QString, address);
        QFETCH(bool, startable);
        // The settings object is shared by the whole process, so the host is set before the bloc
        // is asked. Each row writes the same value, which keeps the rows independent of their
        // order.
        AppSettings::current().meetingHosts = QStringLiteral("meet.example");
        // The check needs the settings and the address only, so the bloc is built with null for
        // everything but the preferences store. If the check began to use another collaborator,
        // this construction would have to supply it.
        QCOMPARE(
            CourseDetailBloc(nullptr, nullptr, nullptr, nullptr, std::make_shared<MemoryPreferencesStore>(), nullptr)
                .isStartableSession(address),
            startable);
    }

    // Only the scheme decides here: http and https play, others do not. Unlike a meeting address,
    // a video may use plain http, and no host list is set up for it.
    void networkVideos_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plays");
        QTest::newRow("https") << "https://cdn.example/v.mp4" << true;
        QTest::newRow("http") << "http://cdn.example/v.mp4" << true;
        QTest::newRow("file") << "file:///home/me/v.mp4" << false;
        QTest::newRow("relative") << "videos/v.mp4" << false;
        QTest::newRow("rtmp") << "rtmp://cdn.example/live" << false;
    }
    void networkVideos()
    {
        QFETCH(QString, address);
        QFETCH(bool, plays);
        QCOMPARE(TopicsVidioBloc::isNetworkVideo(address), plays);
    }

    // Restricted counts as granted, and only Denied adds to the count. Each row must give exactly
    // three answers, because the test reads positions 0 to 2 as camera, microphone and Bluetooth.
    void refusedPermissions_data()
    {
        QTest::addColumn<QList<PermissionStatus>>("answers");
        QTest::addColumn<int>("refused");
        using S = PermissionStatus;
        QTest::newRow("all granted") << QList<S>{S::Granted, S::Granted, S::Granted} << 0;
        QTest::newRow("restricted counts as granted") << QList<S>{S::Restricted, S::Granted, S::Restricted} << 0;
        QTest::newRow("camera denied") << QList<S>{S::Denied, S::Granted, S::Granted} << 1;
        QTest::newRow("all denied") << QList<S>{S::Denied, S::Denied, S::Denied} << 3;
    }
    void refusedPermissions()
    {
        QFETCH(QList<PermissionStatus>, answers);
        QFETCH(int, refused);
        const QList<QPair<Permission, PermissionStatus>> list{{Permission::Camera, answers[0]},
                                                              {Permission::Microphone, answers[1]},
                                                              {Permission::Bluetooth, answers[2]}};
        // The same list is counted twice, once by the free function and once through the bloc's
        // replaceable permission source. This shows that the bloc applies the same rule to
        // whatever its source returns.
        QCOMPARE(countRefusedPermissions(list), refused);
        TopicsVidioBloc bloc(nullptr);
        bloc.setPermissionSource([list] { return list; });
        QCOMPARE(bloc.refusedPermissions(), refused);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display. A test that
// needs a window belongs in a program with the full main.
QTEST_GUILESS_MAIN(CourseDetailRules)
#include "tst_course_detail_rules.moc"
