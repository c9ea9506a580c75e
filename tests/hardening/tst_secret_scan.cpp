// No secret anywhere: the roads that carry one (login, registration and its phone code, password
// recovery with its e-mail code, the password change, the payment token, the live class's meeting
// credentials and its meeting link's passcode) run through the real data layers against the stand-in, with a
// preferences store on disk and a video cache of their own; then every log line, the store's file and the video cache's
// index and records are searched for every secret the roads used, in clear and in the encodings a
// request or a log line could give it. The students' personal data (e-mail, name, phone, address)
// and the gateway's answer beyond its outcome belong in the store and on the wire, never in the log.
#include "core/util/custom_cache_manager.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/domain/repositories/user_login.repository.h"
#include "features/classroom/domain/repositories/classroom_repository.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/players/class_player_pages.h"
#include "features/others/domain/repositories/others_repository.h"
#include "features/shared/payment/payment_handoff.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/fake_payment_gateway.h"
#include "support/log_capture.h"
#include "support/task_wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace zen;
using namespace Qt::StringLiterals;
using zentest::FakePaymentGateway;

namespace {

const QString AshaMail = u"asha.verma@example.com"_s;
const QString AshaPassword = u"Pass +&word 1"_s;
const QString RohanMail = u"rohan.mehta@example.com"_s;

struct Secret {
    QString what;
    QString value;
};

// The forms a secret takes on its way: as typed, percent-encoded (an address), form-encoded (a
// request body, "+" for a space) and JSON-escaped.
QStringList spellings(const QString &value)
{
    QStringList out{value, QString::fromLatin1(QUrl::toPercentEncoding(value))};
    QString form = QString::fromLatin1(QUrl::toPercentEncoding(value, " "));
    form.replace(u' ', u'+');
    out << form;
    QString json = value;
    json.replace(u"\\"_s, u"\\\\"_s).replace(u"\""_s, u"\\\""_s).replace(u"/"_s, u"\\/"_s);
    out << json;
    out.removeDuplicates();
    return out;
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString text(const std::optional<qint64> &n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

class TestSecretScan : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<devserver::DevServer> m_server;
    std::shared_ptr<SettingsPreferencesStore> m_prefs;
    std::shared_ptr<FakePaymentGateway> m_gateway;
    std::shared_ptr<CustomCacheManager> m_cache;

    QString m_summary; // printed once the log capture is gone

    QString storePath() const { return m_dir.filePath(u"config/preferences.ini"_s); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<devserver::DevServer>();
        QVERIFY(m_server->listen(0) > 0);
        m_prefs = std::make_shared<SettingsPreferencesStore>(storePath());
        QVERIFY(m_prefs->open());
        m_gateway = std::make_shared<FakePaymentGateway>();
        sl.reset();
        init(PlatformServices{m_prefs, std::make_shared<QtHttpClient>(m_server->baseUrl(), 5000),
                              std::make_shared<zen::test::FixedDeviceInfo>(u"machine-0001"_s), nullptr, m_gateway});
        m_cache =
            std::make_shared<CustomCacheManager>(CustomCacheManager::Options{m_dir.filePath(u"videos"_s), {}, {}});
    }
    void cleanupTestCase()
    {
        if (!m_summary.isEmpty())
            qInfo().noquote() << m_summary;
        m_cache.reset();
        sl.reset();
    }

    void noSecretInLogsStoreOrVideoCache()
    {
        QList<Secret> secrets;
        zentest::LogCapture logs;
        auto auth = sl.get<auth::AuthRepository>();
        auto others = sl.get<others::OthersRepository>();
        auto classroom = sl.get<classroom::ClassroomRepository>();

        // Login: the student is cached in the store, and the application's session holder takes it.
        secrets << Secret{u"login password"_s, AshaPassword};
        const auto login = zentest::waitFor(auth->loginUser({AshaMail, AshaPassword, u"windows"_s, u"machine-0001"_s}));
        QVERIFY(login.hasValue() && login.value().success == true);
        QTRY_VERIFY(m_prefs->contains(u"CACHED_USER"_s));
        QList<Secret> personal{{u"e-mail"_s, AshaMail},
                               {u"name"_s, u"Asha Verma"_s},
                               {u"phone"_s, u"9876543210"_s},
                               {u"address"_s, u"12 Civil Lines"_s},
                               {u"registered e-mail"_s, u"meera.das@example.com"_s},
                               {u"registered name"_s, u"Meera Das"_s},
                               {u"registered phone"_s, u"9000000001"_s}};
        {
            const auto session = sl.get<NavigationBloc>();
            const std::optional<auth::UserModel> cached = auth::cachedUserOrNone(*m_prefs);
            QVERIFY(cached);
            session->add(LoadProfileData{*cached});
            QCOMPARE(logs.startingWith(u"UserData: "_s).size(), 2);
        }

        // Registration and its phone code.
        const QString newPassword = u"Reg +&pass 9"_s;
        secrets << Secret{u"registration password"_s, newPassword};
        const auto reg = zentest::waitFor(
            auth->registerUser({u"Meera Das"_s, u"9000000001"_s, newPassword, newPassword, u"meera.das@example.com"_s,
                                u"push-token-7"_s, u"Delhi"_s, u"Banking Exams"_s, u"windows"_s, u"machine-0001"_s}));
        QVERIFY(reg.hasValue() && reg.value().otp && reg.value().data && reg.value().data->id);
        const QString otp = text(reg.value().otp);
        secrets << Secret{u"phone code"_s, otp};
        const auto verified = zentest::waitFor(auth->verifyUserOtp({otp, text(reg.value().data->id)}));
        QVERIFY(verified.hasValue() && verified.value().success == true);
        QTRY_VERIFY(m_prefs->getString(u"CACHED_USER"_s).value_or(QString()).contains(u"meera.das"_s));

        // Password recovery: the e-mail code and the new password.
        const auto forgot = zentest::waitFor(auth->forgetUserPassword({RohanMail, u"push-token-7"_s}));
        QVERIFY(forgot.hasValue() && forgot.value().forgottenPasswordCode);
        const QString code = text(forgot.value().forgottenPasswordCode);
        secrets << Secret{u"e-mail code"_s, code};
        QVERIFY(zentest::waitFor(auth->verifyForgetPassword({RohanMail, code})).hasValue());
        const QString recovered = u"Back &in 44"_s;
        secrets << Secret{u"recovered password"_s, recovered};
        QVERIFY(zentest::waitFor(auth->changeUserPassword({RohanMail, recovered, u"push-token-7"_s})).hasValue());

        // The password change of the signed-in student.
        const QString changed = u"Fresh &pass 7"_s;
        secrets << Secret{u"changed password"_s, changed};
        const auto change = zentest::waitFor(others->updatePassword({AshaPassword, changed, changed, u"1001"_s}));
        QVERIFY(change.hasValue());
        // A service that echoes the password inside the user record: the cached user keeps only its
        // own fields.
        devserver::DevServer::Override echo;
        echo.times = 1;
        const devserver::Json user = {{"id", "1001"},
                                      {"email", AshaMail.toStdString()},
                                      {"name", "Asha Verma"},
                                      {"password", changed.toStdString()},
                                      {"otpIsVerified", "1"}};
        const devserver::Json answer = {
            {"userdata", devserver::Json::array({user})}, {"Success", true}, {"Message", "Login Successfully!"}};
        echo.body = QByteArray::fromStdString(answer.dump());
        m_server->setOverride(u"new_user_login"_s, echo);
        QVERIFY(zentest::waitFor(auth->loginUser({AshaMail, changed, u"windows"_s, u"machine-0001"_s})).hasValue());
        QTRY_VERIFY(m_prefs->getString(u"CACHED_USER"_s).value_or(QString()).contains(AshaMail));

        // The payment token, from the token request through the gateway to the report.
        const auto cart = zentest::waitFor(classroom->addToCart(
            {u"205"_s, u""_s, u""_s, u""_s, u"1001"_s, u"11"_s, u"Month"_s, u"6"_s, u"499"_s, u""_s, u"video"_s}));
        QVERIFY(cart.hasValue() && cart.value().data && cart.value().data->orderId);
        const QString orderId = QString::number(*cart.value().data->orderId);
        devserver::DevServer *server = m_server.get();
        // The gateway's answer carries more than its outcome: a checksum and the bank's own reference.
        secrets << Secret{u"gateway checksum"_s, u"chk9Ssecret44"_s} << Secret{u"bank reference"_s, u"BNK7712093"_s};
        m_gateway->script = {FakePaymentGateway::answer(
            {{u"TXNID"_s, u"20260000000000000001"_s},
             {u"STATUS"_s, u"TXN_SUCCESS"_s},
             {u"RESPMSG"_s, u"Txn Success"_s},
             {u"ORDERID"_s, orderId},
             {u"CHECKSUMHASH"_s, u"chk9Ssecret44"_s},
             {u"BANKTXNID"_s, u"BNK7712093"_s}},
            [server](const FakePaymentGateway::Transaction &t) {
                devserver::paymentRecordSuccess(*server, t.orderId, u"20260000000000000001"_s, t.amount);
            })};
        payment::PaymentHandOff handOff(sl.get<classroom::GeneratePaymentTokenData>(), sl.get<payment::PaymentOutbox>(),
                                        m_gateway);
        QSignalSpy paid(&handOff, &payment::PaymentHandOff::paid);
        QSignalSpy failed(&handOff, &payment::PaymentHandOff::failed);
        payment::PaymentHandOff::Order order;
        order.token = {u"1001"_s,
                       u"499"_s,
                       m_server->baseUrl().resolved(QUrl(u"/payment/paymentsuccess"_s)).toString(),
                       u"ZENDEV11223344556677"_s,
                       AshaMail,
                       orderId,
                       u"6"_s,
                       u"Month"_s,
                       u""_s,
                       u""_s,
                       u""_s,
                       u"windows"_s,
                       u"machine-0001"_s};
        order.report = [](const QString &txn, const QString &id) {
            return classroom::BuyCourseBody{u"1001"_s, txn, u"2"_s, id, u"windows"_s, u"machine-0001"_s, u""_s};
        };
        QVERIFY(handOff.pay(order));
        QTRY_VERIFY_WITH_TIMEOUT(paid.size() + failed.size() > 0, 10000);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(m_gateway->transactions.size(), 1);
        QCOMPARE(
            logs.startingWith(u"PaytmResponse: "_s),
            QStringList{u"PaytmResponse: {RESPMSG: Txn Success, STATUS: TXN_SUCCESS, TXNID: 20260000000000000001}"_s});
        const QString token = m_gateway->transactions.first().txnToken;
        QVERIFY(!token.isEmpty());
        secrets << Secret{u"payment token"_s, token};

        // The live class: the session's meeting password and signature, the meeting credentials.
        const auto session = zentest::waitFor(classroom->startStudentSession({u"208"_s, u"1001"_s}));
        QVERIFY(session.hasValue() && session.value().data);
        secrets << Secret{u"meeting password"_s, session.value().data->zoomMeetingPass.value_or(QString())}
                << Secret{u"meeting signature"_s, session.value().data->signature.value_or(QString())};
        const auto credentials = zentest::waitFor(classroom->getZoomCredentials());
        QVERIFY(credentials.hasValue() && credentials.value().data);
        secrets << Secret{u"meeting app key"_s, credentials.value().data->appKey.value_or(QString())}
                << Secret{u"meeting app secret"_s, credentials.value().data->appSecret.value_or(QString())}
                << Secret{u"meeting key"_s, credentials.value().data->jwtKey.value_or(QString())};

        // The live class's road with a meeting link that carries its passcode (and a user name and
        // password before the host), as a meeting service gives them: the session's reply (slashes
        // escaped, as the service writes them), the refused address and the refused camera of the live
        // class's page, and the page's console line that names its own address.
        const QString passcode = u"Zx9pass7Qw"_s;
        const QString linkPassword = u"Lnk+pw81"_s;
        const QString link = u"https://guest:%1@meet.example.org/j/90011?pwd=%2&name=Guest#%2"_s.arg(
            QString::fromLatin1(QUrl::toPercentEncoding(linkPassword)), passcode);
        secrets << Secret{u"meeting link passcode"_s, passcode} << Secret{u"meeting link password"_s, linkPassword};
        devserver::DevServer::Override withLink;
        withLink.times = 1;
        QString escapedLink = link;
        escapedLink.replace(u"/"_s, u"\\/"_s);
        withLink.body =
            u"{\"Success\":true,\"data\":{\"title\":\"Live\",\"zoomfullurl\":\"%1\"}}"_s.arg(escapedLink).toUtf8();
        m_server->setOverride(u"start_session_url"_s, withLink);
        const auto linked = zentest::waitFor(classroom->startStudentSession({u"208"_s, u"1001"_s}));
        QVERIFY(linked.hasValue() && linked.value().data);
        QCOMPARE(linked.value().data->zoomfullurl.value_or(QString()), link);
        QVERIFY(!classroom::ClassPlayers::meetingUrlAllowed(QUrl(link)));
        QVERIFY(!classroom::ClassPlayers::permissionAllowed(QUrl(link), u"camera"_s, true));
        classroom::ClassPlayers::logPageLine(u"console: joined "_s + link);
        QVERIFY(logs.contains(u"console: joined "_s));

        // A class video stored for offline play, so that the cache has an index to search.
        const QString clip = m_server->baseUrl().resolved(QUrl(u"/media/class_clip.mp4"_s)).toString();
        CacheFileStream *stream = m_cache->getFileStream(clip, this);
        QSignalSpy done(stream, &CacheFileStream::finished);
        QVERIFY(done.wait(20000));
        QVERIFY(m_cache->getFileFromCache(clip));

        // Every secret the client sent reached the service in clear (masking is for the log only) ...
        QByteArray wire;
        for (const auto &r : m_server->requests())
            for (const auto &[key, value] : r.form)
                wire += value.toUtf8() + '\n';
        for (const Secret &s : std::as_const(secrets)) {
            QVERIFY2(s.value.size() >= 6, qPrintable(s.what));
            if (!s.what.startsWith(u"meeting"_s) && s.what != u"payment token"_s && !s.what.startsWith(u"gateway"_s) &&
                !s.what.startsWith(u"bank"_s)) // the others came from the service or the gateway
                QVERIFY2(wire.contains(s.value.toUtf8()), qPrintable(s.what));
        }

        // ... and the places searched hold what the roads put there.
        QVERIFY(!logs.startingWith(u"BODY: "_s).isEmpty());
        QVERIFY(!logs.startingWith(u"RESPONSE: "_s).isEmpty());
        const QString store = fileText(storePath());
        QVERIFY2(store.contains(u"CACHED_USER"_s), qPrintable(store));
        QMap<QString, QString> cacheFiles;
        for (QDirIterator it(m_cache->directory(), QDir::Files); it.hasNext();) {
            const QString path = it.next();
            if (!path.endsWith(u".mp4"_s))
                cacheFiles.insert(QFileInfo(path).fileName(), fileText(path));
        }
        QVERIFY2(cacheFiles.contains(QFileInfo(m_cache->indexPath()).fileName()), qPrintable(m_cache->indexPath()));
        QVERIFY(cacheFiles.value(QFileInfo(m_cache->indexPath()).fileName()).contains(u"class_clip.mp4"_s));

        QStringList places;
        for (const zentest::LogLine &line : logs.all())
            places << u"log [%1]: %2"_s.arg(line.category, line.text);
        places << u"preferences store: "_s + store;
        for (auto it = cacheFiles.cbegin(); it != cacheFiles.cend(); ++it)
            places << u"video cache %1: %2"_s.arg(it.key(), it.value());

        QStringList leaks;
        for (const Secret &s : std::as_const(secrets))
            for (const QString &spelling : spellings(s.value))
                for (const QString &place : std::as_const(places))
                    if (place.contains(spelling))
                        leaks << s.what + u" in "_s + place.left(300);
        // Personal data is where the student's record belongs (the store, the wire), not in the log.
        for (const Secret &p : std::as_const(personal))
            for (const QString &spelling : spellings(p.value))
                for (const QString &place : std::as_const(places))
                    if (place.startsWith(u"log ["_s) && place.contains(spelling))
                        leaks << p.what + u" in "_s + place.left(300);
        QVERIFY2(store.contains(AshaMail), "the store lost the signed-in student");
        leaks.removeDuplicates();
        m_summary =
            u"searched %1 secrets in %2 log lines, the store and %3 cache files"_s.arg(secrets.size() + personal.size())
                .arg(logs.all().size())
                .arg(cacheFiles.size());
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestSecretScan)
#include "tst_secret_scan.moc"
