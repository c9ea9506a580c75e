// The shared helpers: text validation and conversion, the greeting, seek clamping, the device
// identifier and its readers, the share invitation and the permissions.
#include "core/log/log_address.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "core/util/greeting.helper.h"
#include "core/util/permission_helper.h"
#include "core/util/seek_duration.util.h"
#include "core/util/share_helper.h"
#include "core/util/string_extension.h"
#include "core/util/url_launcher.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <stdexcept>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

class FakeDeviceInfo : public DeviceInfoService {
public:
    QString id;
    bool fail = false;
    QString machineId() override
    {
        if (fail)
            throw std::runtime_error("machine identifier unreadable");
        return id;
    }
};

class ThrowingStore : public MemoryPreferencesStore {
public:
    bool setString(const QString &, const QString &) override { throw std::runtime_error("store unavailable"); }
};

class FakeLauncher : public UrlLauncher {
public:
    bool accept = true;
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return accept;
    }
};

QString show(bool b)
{
    return b ? u"true"_s : u"false"_s;
}

} // namespace

class TestCoreHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stringExtension_data();
    void stringExtension();
    void greeting_data();
    void greeting();
    void seek_data();
    void seek();

    void deviceId_data();
    void deviceId();
    void deviceIdReaders_data();
    void deviceIdReaders();
    void applicationSpecificId_data();
    void applicationSpecificId();
    void deviceIdOfThisMachine();

    void shareMailto_data();
    void shareMailto();
    void shareFailureIsLogged_data();
    void shareFailureIsLogged();

    void permissions_data();
    void permissions();

    void logAddresses_data();
    void logAddresses();
};

void TestCoreHelpers::stringExtension_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const char *op, const QString &input, const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(op) << false << input << expected;
    };
    auto absentRow = [](const char *name, const char *op, const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(op) << true << QString() << expected;
    };

    row("mobile: ten digits from 9", "mobile", u"9876543210"_s, u"true"_s);
    row("mobile: ten digits from 6", "mobile", u"6000000000"_s, u"true"_s);
    row("mobile: starts with 5", "mobile", u"5876543210"_s, u"false"_s);
    row("mobile: space inside", "mobile", u"98765 43210"_s, u"false"_s);
    row("mobile: eleven digits, leading 0", "mobile", u"09876543210"_s, u"false"_s);
    row("mobile: eleven digits from 9", "mobile", u"98765432101"_s, u"false"_s);
    absentRow("mobile: absent", "mobile", u"false"_s);

    row("email: letters, digits, dot, underscore", "email", u"john_doe.1@mail2.com"_s, u"true"_s);
    row("email: two-part suffix", "email", u"a.b@mail.co.in"_s, u"true"_s);
    row("email: leading underscore", "email", u"_john@mail.com"_s, u"false"_s);
    row("email: no suffix", "email", u"john@mail"_s, u"false"_s);
    row("email: digit in suffix", "email", u"john@mail.c0m"_s, u"false"_s);
    row("email: trailing space", "email", u"john@mail.com "_s, u"false"_s);
    absentRow("email: absent", "email", u"false"_s);

    row("pincode: six digits from 3", "pincode", u"312345"_s, u"true"_s);
    row("pincode: six digits from 0", "pincode", u"012345"_s, u"false"_s);
    row("pincode: seven digits", "pincode", u"3123456"_s, u"false"_s);
    row("pincode: five digits", "pincode", u"31234"_s, u"false"_s);

    absentRow("url: absent", "url", u"true"_s);
    row("url: empty", "url", u""_s, u"true"_s);
    row("url: plain words", "url", u"hello"_s, u"true"_s);
    row("url: full address", "url", u"https://a.example/x?y=1#z"_s, u"true"_s);
    row("url: unclosed bracket in host", "url", u"http://[::1"_s, u"false"_s);

    row("toDouble: decimal", "toDouble", u"3.75"_s, u"3.75"_s);
    row("toDouble: spaces around", "toDouble", u" 2.5 "_s, u"2.5"_s);
    row("toDouble: letters", "toDouble", u"abc"_s, u"0"_s);
    absentRow("toDouble: absent", "toDouble", u"0"_s);

    row("toInt: spaces around", "toInt", u" 42 "_s, u"42"_s);
    row("toInt: negative", "toInt", u"-7"_s, u"-7"_s);
    row("toInt: hexadecimal", "toInt", u"0x1F"_s, u"31"_s);
    row("toInt: decimal number", "toInt", u"4.2"_s, u"0"_s);
    row("toInt: trailing letters", "toInt", u"12abc"_s, u"0"_s);
    row("toInt: empty", "toInt", u""_s, u"0"_s);
    absentRow("toInt: absent", "toInt", u"0"_s);

    row("html: escaped bold tag", "html", u"&lt;b&gt;Word&lt;/b&gt;"_s, u"Word"_s);
    row("html: mark-up and spaces", "html", u"<p>  Hello <i>there</i> </p>"_s, u"Hello there"_s);
    row("html: an image leaves no character", "html", u"<p>Hi <img src=\"x.png\">there</p>"_s, u"Hi there"_s);
    row("html: empty", "html", u""_s, u""_s);
    absentRow("html: absent", "html", u""_s);

    row("time: morning with seconds", "time", u"09:30:00"_s, u"09:30 AM"_s);
    row("time: afternoon", "time", u"14:05:00"_s, u"02:05 PM"_s);
    row("time: just after midnight", "time", u"00:15:00"_s, u"12:15 AM"_s);
    row("time: empty", "time", u""_s, u""_s);
    row("time: not a time", "time", u"later"_s, u""_s);
    absentRow("time: absent", "time", u""_s);

    row("date: day and month names", "date", u"2024-03-05"_s, u"05-March-2024"_s);
    row("date: empty", "date", u""_s, u""_s);
    row("date: month 13", "date", u"2024-13-01"_s, u""_s);
    absentRow("date: absent", "date", u""_s);
}

void TestCoreHelpers::stringExtension()
{
    QFETCH(QString, op);
    QFETCH(bool, absent);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    namespace S = StringExtension;
    const S::OptText text = absent ? S::OptText() : S::OptText(input);
    QString got;
    if (op == "mobile"_L1)
        got = show(S::isValidIndianMobileNo(text));
    else if (op == "email"_L1)
        got = show(S::isValidEmail(text));
    else if (op == "pincode"_L1)
        got = show(S::isValidIndianPincode(text));
    else if (op == "url"_L1)
        got = show(S::isValidUrl(text));
    else if (op == "toDouble"_L1)
        got = QString::number(S::toDouble(text));
    else if (op == "toInt"_L1)
        got = QString::number(S::toInt(text));
    else if (op == "html"_L1)
        got = S::parseHtmlString(text);
    else if (op == "time"_L1)
        got = S::formatTime(text);
    else if (op == "date"_L1)
        got = S::formatDate(text);
    else
        QFAIL("unknown operation");
    QCOMPARE(got, expected);
}

void TestCoreHelpers::greeting_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("greeting");

    QTest::newRow("00:30") << QTime(0, 30) << "Good Evening!";
    QTest::newRow("01:00") << QTime(1, 0) << "Good Morning!";
    QTest::newRow("11:59") << QTime(11, 59) << "Good Morning!";
    QTest::newRow("12:00") << QTime(12, 0) << "Good Afternoon!";
    QTest::newRow("15:59") << QTime(15, 59) << "Good Afternoon!";
    QTest::newRow("16:00") << QTime(16, 0) << "Good Evening!";
    QTest::newRow("23:59") << QTime(23, 59) << "Good Evening!";
}

void TestCoreHelpers::greeting()
{
    QFETCH(QTime, time);
    QFETCH(QString, greeting);
    QCOMPARE(GreetingHelper::getGreeting(time), greeting);
}

void TestCoreHelpers::seek_data()
{
    QTest::addColumn<int>("durationS");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("positionS");
    QTest::addColumn<int>("targetS");

    QTest::newRow("back from 0:05 stops at 0:00") << 600 << false << 5 << 0;
    QTest::newRow("back from 1:00") << 600 << false << 60 << 50;
    QTest::newRow("forward from 1:00") << 600 << true << 60 << 70;
    QTest::newRow("forward from 9:55 stops at 10:00") << 600 << true << 595 << 600;
    QTest::newRow("forward at the end stays") << 600 << true << 600 << 600;
    QTest::newRow("unknown duration sets no bound") << 0 << true << 595 << 605;
}

void TestCoreHelpers::seek()
{
    QFETCH(int, durationS);
    QFETCH(bool, forward);
    QFETCH(int, positionS);
    QFETCH(int, targetS);
    using std::chrono::seconds;
    const Microseconds target = clampedSeekTarget(seconds(durationS), forward, seconds(positionS));
    QCOMPARE(target.count(), Microseconds(seconds(targetS)).count());
}

void TestCoreHelpers::deviceId_data()
{
    QTest::addColumn<QString>("source"); // the machine id, or "<fails>"
    QTest::addColumn<QString>("store");  // "ok", "refuses" (write returns false) or "throws"
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("stored"); // "DEVICE_ID" afterwards; it held "OLD" before
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("identifier read and stored") << "m-123"
                                                << "ok"
                                                << "m-123"
                                                << "m-123" << QStringList{"DeviceUtil: m-123", "isCached: true"};
    QTest::newRow("machine without identifier") << ""
                                                << "ok"
                                                << ""
                                                << "" << QStringList{"DeviceUtil: ", "isCached: true"};
    QTest::newRow("store refuses the write") << "m-123"
                                             << "refuses"
                                             << "m-123"
                                             << "OLD" << QStringList{"DeviceUtil: m-123", "isCached: false"};
    QTest::newRow("reading fails") << "<fails>"
                                   << "ok"
                                   << "NotFound"
                                   << "OLD" << QStringList{};
    QTest::newRow("writing raises") << "m-123"
                                    << "throws"
                                    << "NotFound"
                                    << "OLD" << QStringList{"DeviceUtil: m-123"};
}

void TestCoreHelpers::deviceId()
{
    QFETCH(QString, source);
    QFETCH(QString, store);
    QFETCH(QString, result);
    QFETCH(QString, stored);
    QFETCH(QStringList, logged);

    auto info = std::make_shared<FakeDeviceInfo>();
    info->id = source;
    info->fail = source == "<fails>"_L1;
    std::shared_ptr<MemoryPreferencesStore> prefs =
        store == "throws"_L1 ? std::make_shared<ThrowingStore>() : std::make_shared<MemoryPreferencesStore>();
    prefs->setValue(QString::fromLatin1(DeviceIdKey), u"OLD"_s);
    prefs->failWrites = store == "refuses"_L1;

    DeviceUtilImpl util(info, prefs);
    zentest::LogCapture log;
    QCOMPARE(util.getDeviceId(), result);
    QCOMPARE(prefs->getString(QString::fromLatin1(DeviceIdKey)).value_or(u"<absent>"_s), stored);

    QStringList got;
    for (const auto &l : log.all())
        if (l.category == "zenvaro.util"_L1)
            got << l.text;
    QCOMPARE(got, logged);
}

void TestCoreHelpers::deviceIdReaders_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("substitute");
    QTest::addColumn<QString>("sent");

    QTest::newRow("absent, login substitute") << false << ""
                                              << "Not Detected"
                                              << "Not Detected";
    QTest::newRow("absent, password-recovery substitute") << false << ""
                                                          << ""
                                                          << "";
    QTest::newRow("empty is sent as it is") << true << ""
                                            << "Not Detected"
                                            << "";
    QTest::newRow("stored identifier") << true << "m-123"
                                       << "Not Detected"
                                       << "m-123";
}

void TestCoreHelpers::deviceIdReaders()
{
    QFETCH(bool, present);
    QFETCH(QString, value);
    QFETCH(QString, substitute);
    QFETCH(QString, sent);

    MemoryPreferencesStore prefs;
    if (present)
        prefs.setString(QString::fromLatin1(DeviceIdKey), value);
    QCOMPARE(deviceIdOr(prefs, substitute), sent);
}

// The identifier the service gets: the machine id keyed HMAC-SHA256 of an application id, as a
// version 4 UUID, the value systemd's sd_id128_get_machine_app_specific() gives.
void TestCoreHelpers::applicationSpecificId_data()
{
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("app"); // empty: the client's own
    QTest::addColumn<QString>("expected");

    // What `systemd-id128 machine-id --app-specific=51df0b4bc3b04c9780e299b98ca373b8` printed on a
    // machine with this id.
    QTest::newRow("as systemd gives it") << "3d1219c7c4c5404aaa1f6d2a48adfda4"_ba
                                         << "51df0b4b-c3b0-4c97-80e2-99b98ca373b8"
                                         << "32cf3332-1b4b-45e8-8b39-1992260e6eaa";
    QTest::newRow("the client's, for that machine") << "3d1219c7c4c5404aaa1f6d2a48adfda4"_ba
                                                    << ""
                                                    << "060c4cd1-f46c-4eec-8a3b-76fb3cf1ab25";
    QTest::newRow("upper-case digits and a line break") << "3D1219C7C4C5404AAA1F6D2A48ADFDA4\n"_ba
                                                        << ""
                                                        << "060c4cd1-f46c-4eec-8a3b-76fb3cf1ab25";
    QTest::newRow("another machine") << "0123456789abcdef0123456789abcdef"_ba
                                     << ""
                                     << "1d6d60e4-c6f1-4b0b-b004-3e6c2625b9fa";
    QTest::newRow("an id that is not 32 digits keys as it is") << "not-a-hex-id"_ba
                                                               << ""
                                                               << "b955535e-2575-4236-9826-40229d35532a";
    QTest::newRow("no machine id") << ""_ba
                                   << ""
                                   << "";
}

void TestCoreHelpers::applicationSpecificId()
{
    QFETCH(QByteArray, machineId);
    QFETCH(QString, app);
    QFETCH(QString, expected);
    const QUuid application = app.isEmpty() ? SystemDeviceInfoService::applicationId() : QUuid(app);
    QCOMPARE(SystemDeviceInfoService::applicationSpecificId(machineId, application), expected);
    if (app.isEmpty())
        QCOMPARE(SystemDeviceInfoService(machineId).machineId(), expected);
}

// On this machine: never the machine id itself, the same from one start to the next, and what is
// stored under "DEVICE_ID".
void TestCoreHelpers::deviceIdOfThisMachine()
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        QSKIP("this machine has no machine id");
    const QString first = SystemDeviceInfoService().machineId();
    const QString second = SystemDeviceInfoService().machineId(); // the next start
    QCOMPARE(second, first);
    static const QRegularExpression uuidV4(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    QVERIFY2(uuidV4.match(first).hasMatch(), qPrintable(first));
    QString plain = first;
    plain.remove(u'-');
    QVERIFY2(plain.compare(QString::fromLatin1(machine), Qt::CaseInsensitive) != 0, qPrintable(first));

    auto prefs = std::make_shared<MemoryPreferencesStore>();
    DeviceUtilImpl util(std::make_shared<SystemDeviceInfoService>(), prefs);
    QCOMPARE(util.getDeviceId(), first);
    QCOMPARE(prefs->getString(QString::fromLatin1(DeviceIdKey)), std::optional<QString>(first));
}

void TestCoreHelpers::shareMailto_data()
{
    QTest::addColumn<QString>("storePage");

    QTest::newRow("plain address") << "https://store.example/app/zenvaro";
    QTest::newRow("address with its own query and fragment") << "https://store.example/app?id=1&hl=en#top";
}

void TestCoreHelpers::shareMailto()
{
    QFETCH(QString, storePage);

    const QUrl url = ShareHelper::mailtoUrl(storePage);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), u"mailto"_s);
    QVERIFY(url.path().isEmpty());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, u"subject"_s);
    QCOMPARE(items.at(0).second, u"Zenvaro -CSIR NET,GATE,IIT-JAM"_s);
    QCOMPARE(items.at(1).first, u"body"_s);
    const QString body = items.at(1).second;
    QVERIFY(body.startsWith("*Zenvaro App Prepare yourself for success"_L1));
    QVERIFY(body.endsWith(u"medical entrances.* - "_s + storePage));
    // Spaces are encoded as URI components, not as "+".
    QVERIFY(!url.toString(QUrl::FullyEncoded).contains(u'+'));
}

void TestCoreHelpers::shareFailureIsLogged_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("mail client opens") << true;
    QTest::newRow("nothing can open it") << false;
}

void TestCoreHelpers::shareFailureIsLogged()
{
    QFETCH(bool, opens);

    FakeLauncher launcher;
    launcher.accept = opens;
    zentest::LogCapture log;
    ShareHelper::shareApp(launcher, u"https://store.example/app"_s);

    QCOMPARE(launcher.opened.size(), 1);
    QCOMPARE(launcher.opened.first(), ShareHelper::mailtoUrl(u"https://store.example/app"_s));
    const QStringList errors = log.startingWith(u"ShareApp: "_s, QtCriticalMsg);
    if (opens) {
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(errors.size(), 1);
        // The address as the log may show it: no query.
        QCOMPARE(errors.first(), u"ShareApp: Failed to launch mailto:"_s);
    }
}

void TestCoreHelpers::permissions_data()
{
    QTest::addColumn<QStringList>("present");  // paths under the fake root; a trailing "/" is a directory
    QTest::addColumn<QStringList>("statuses"); // camera, microphone, Bluetooth

    const QString g = u"granted"_s, r = u"restricted"_s;
    QTest::newRow("nothing present") << QStringList{} << QStringList{r, r, r};
    QTest::newRow("all present") << QStringList{"dev/video0", "dev/snd/pcmC0D0c", "sys/class/bluetooth/hci0"}
                                 << QStringList{g, g, g};
    QTest::newRow("camera only") << QStringList{"dev/video0"} << QStringList{g, r, r};
    QTest::newRow("playback device is no microphone") << QStringList{"dev/snd/pcmC0D0p"} << QStringList{r, r, r};
    QTest::newRow("empty Bluetooth class") << QStringList{"sys/class/bluetooth/"} << QStringList{r, r, r};
}

void TestCoreHelpers::permissions()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, statuses);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &p : present) {
        const QString path = root.filePath(p);
        if (p.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    const auto result = PermissionHelper::requestPermissionsForZoomClass(root.path());
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(0).first, Permission::Camera);
    QCOMPARE(result.at(1).first, Permission::Microphone);
    QCOMPARE(result.at(2).first, Permission::Bluetooth);
    QStringList got;
    for (const auto &[permission, status] : result)
        got << permissionStatusName(status);
    QCOMPARE(got, statuses);
}

QTEST_MAIN(TestCoreHelpers)
#include "tst_core_helpers.moc"

void TestCoreHelpers::logAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no address") << u"Request failed: timeout"_s << u"Request failed: timeout"_s;
    QTest::newRow("query and fragment") << u"open https://meet.example.org/j/1?pwd=Zx9&name=A#p=2 now"_s
                                        << u"open https://meet.example.org/j/1 now"_s;
    QTest::newRow("user information") << u"at https://guest:secret@meet.example.org:8443/j?x=1"_s
                                      << u"at https://meet.example.org:8443/j"_s;
    QTest::newRow("JSON, slashes escaped")
        << u"{\"zoomfullurl\":\"https:\\/\\/u:p@meet.example.org\\/j\\/1?pwd=Zx9\",\"title\":\"Live\"}"_s
        << u"{\"zoomfullurl\":\"https:\\/\\/meet.example.org\\/j\\/1\",\"title\":\"Live\"}"_s;
    QTest::newRow("two addresses") << u"http://a.example/x?k=1 then ftp://b.example/y?k=2"_s
                                   << u"http://a.example/x then ftp://b.example/y"_s;
    QTest::newRow("host only") << u"https://a.example?k=1"_s << u"https://a.example"_s;
    QTest::newRow("in HTML") << u"<img src='https://cdn.example/p.png?sig=9'>"_s
                             << u"<img src='https://cdn.example/p.png'>"_s;
    QTest::newRow("not an address") << u"time: 10:30, ratio 1:2, mailto:a@b.example?subject=x"_s
                                    << u"time: 10:30, ratio 1:2, mailto:a@b.example?subject=x"_s;
}

void TestCoreHelpers::logAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(addressesRedacted(text), logged);
    QCOMPARE(addressForLog(QUrl(u"https://u:p@a.example/x?k=1#f"_s)), u"https://a.example/x"_s);
}
