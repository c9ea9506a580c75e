// The login state holder against the stand-in service: field checks, the request it sends and how
// every kind of answer is reported.
#include "features/auth/presentation/bloc/field_checks.h"
#include "features/auth/presentation/bloc/login/login_bloc.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::auth;
using zen::test::ServiceFixture;

// Feeds an e-mail and a password to the login state holder, submits the form and compares the
// sequence of emitted state kinds with the expected one. The run helper does this for nearly every
// test and returns the kinds as names, while the final message and field errors are read from the
// holder itself. Server answers are set before run is called, because validateForm starts the
// login as soon as the fields pass. Fixture and holder are rebuilt for each data row.
class TestLoginBloc : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<LoginBloc> bloc;

    // Turns the enum value into its enumerator's name, so the expected strings in the tests must
    // match the enumerators exactly. A value without an enumerator gives an empty string.
    static QString kindName(int kind)
    {
        return QString::fromLatin1(QMetaEnum::fromType<LoginBloc::Kind>().valueToKey(kind));
    }
    bool loading() const { return bloc->stateKind() == LoginBloc::Kind::LoadingState; }
    // A state without a message field yields an empty string here.
    QString shownMessage() const { return bloc->fields().value(QStringLiteral("message")).toString(); }

    // Records the kind of every state the holder emits, as its signal tells it.
    QStringList run(const QString &email, const QString &password)
    {
        QStringList seen;
        // The lambda writes to the local list by reference, so the connection must not outlive
        // this call; the disconnect at the end of run ensures that.
        connect(bloc.get(), &BlocBase::stateEmitted, this,
                [&](int kind, const QVariantMap &) { seen << kindName(kind); });
        // Null and empty differ: a null string leaves the field untouched, while an empty one
        // would still be passed to the setter.
        if (!email.isNull())
            bloc->setEmail(email);
        if (!password.isNull())
            bloc->setPassword(password);
        bloc->validateForm();
        // Waits only if the login started, which relies on LoadingState being emitted before
        // validateForm returns. Input that fails the field checks therefore returns at once. If
        // loading lasts beyond 8 seconds, "Timeout" is appended, so the comparison of states fails
        // instead of the test hanging.
        if (seen.contains(QStringLiteral("LoadingState")))
            if (!QTest::qWaitFor([&] { return !loading(); }, 8000))
                seen << QStringLiteral("Timeout");
        // Drops the connection made above; otherwise a second run in the same test would also call
        // the old lambda, whose list no longer exists.
        bloc->disconnect(this);
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ServiceFixture>(1500);
        QVERIFY(fx->server->baseUrl().port() > 0);
        bloc = sl.get<LoginBloc>();
    }
    void cleanup()
    {
        // The holder is released before the fixture it was created under.
        bloc.reset();
        fx.reset();
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        // Null strings keep run from calling either setter, so this row checks a form that was
        // submitted without any input.
        QTest::newRow("untouched") << QString() << QString() << "Please enter email"
                                   << "Please enter password";
        QTest::newRow("bad e-mail") << "student@zenvaro"
                                    << "secret1"
                                    << "Please enter valid email address"
                                    << "";
        // One character below the minimum of six, with a valid e-mail, so only the password error
        // may appear.
        QTest::newRow("five characters") << "asha@zenvaro.test"
                                         << "12345"
                                         << ""
                                         << "Password must be minimum 6 characters long";
    }
    void fieldChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        const QStringList seen = run(email, password);
        QCOMPARE(seen, QStringList{"ValidationErrorState"});
        QCOMPARE(bloc->emailFieldError(), emailError);
        QCOMPARE(bloc->passwordFieldError(), passwordError);
        // Input that fails the field checks must not reach the server.
        QVERIFY(fx->server->requests().isEmpty());

        // The same wrong input again emits nothing new.
        QCOMPARE(run(email, password), QStringList{});
    }

    // Calls the check directly on both sides of the limit: six characters give no error, five give
    // the message.
    void passwordLengthBoundary()
    {
        QCOMPARE(checkPassword("123456"), std::nullopt);
        QCOMPARE(checkPassword("12345").value(), QString("Password must be minimum 6 characters long"));
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        const QByteArray user =
            R"({"id":"41","email":"asha@zenvaro.test","name":"Asha","phone":null,"address":null,"image":null,"city":null,"state":null,"otpIsVerified":"1"})";
        // The answers test recognises this row by its tag when it expects a cached user, so
        // renaming the row means changing that check too.
        QTest::newRow("accepted") << 200
                                  << QByteArray(R"({"userdata":[)" + user + R"(],"Success":true,"Message":"ok"})")
                                  << "LoadedState"
                                  << "Login Successfully!";
        // Tags are removed and the outer spaces trimmed, leaving "Invalid email or password." from
        // the marked-up text.
        QTest::newRow("declined with HTML")
            << 200 << QByteArray(R"({"Success":false,"Message":"  <p>Invalid <b>email</b> or password.</p> "})")
            << "ErrorState"
            << "Invalid email or password.";
        // Success alone is not enough: the first user has no id, so the login ends in an error
        // that shows the server's own message.
        QTest::newRow("accepted without a user id")
            << 200 << QByteArray(R"({"userdata":[{"name":"No Id"}],"Success":true,"Message":"Account pending"})")
            << "ErrorState"
            << "Account pending";
        // With neither an id nor a message, the fixed fallback text is shown.
        QTest::newRow("accepted without a user id or message")
            << 200 << QByteArray(R"({"userdata":[{"name":"No Id","email":"a@b.test"}],"Success":true})") << "ErrorState"
            << "Login failed, please try again.";
        QTest::newRow("accepted with no users")
            << 200 << QByteArray(R"({"userdata":[],"Success":true,"Message":"No account"})") << "ErrorState"
            << "No account";
        // A missing Success flag counts as a refusal, and the message is still used.
        QTest::newRow("no verdict") << 200 << QByteArray(R"({"Message":"Try later"})") << "ErrorState"
                                    << "Try later";
        QTest::newRow("status 500") << 500 << QByteArray(R"({"Success":true})") << "ErrorState"
                                    << "Server Failure";
        QTest::newRow("malformed") << 200 << QByteArray("{\"Success\":tru") << "ErrorState"
                                   << "Unexpected error";
        // Success is the string "true" rather than a boolean. It is not converted; the row ends in
        // the same general error as malformed JSON.
        QTest::newRow("mistyped") << 200 << QByteArray(R"({"Success":"true"})") << "ErrorState"
                                  << "Unexpected error";
        QTest::newRow("empty body") << 200 << QByteArray() << "ErrorState"
                                    << "Unexpected error";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, state);
        QFETCH(QString, message);
        fx->server->setOverride("new_user_login", {status, body, 0});
        const QStringList seen = run("asha@zenvaro.test", "secret1");
        // The input is valid in every row, so the first two states are fixed and only the last
        // depends on the answer.
        QCOMPARE(seen, (QStringList{"ValidationSuccess", "LoadingState", state}));
        QCOMPARE(shownMessage(), message);
        // Only a first user with an id is signed in and cached.
        QCOMPARE(fx->prefs->contains("CACHED_USER"), QTest::currentDataTag() == QLatin1String("accepted"));
    }

    void requestCarriesPlatformAndDevice_data()
    {
        QTest::addColumn<bool>("deviceStored");
        QTest::addColumn<QString>("deviceId");
        QTest::newRow("stored") << true << "machine-0001";
        QTest::newRow("missing") << false << "Not Detected";
    }
    void requestCarriesPlatformAndDevice()
    {
        QFETCH(bool, deviceStored);
        QFETCH(QString, deviceId);
        // This call is more than a check: it is the only step that differs between the two rows.
        // Without it the login is expected to send "Not Detected" as the device id.
        if (deviceStored)
            QCOMPARE(sl.get<DeviceUtil>()->getDeviceId(), QString("machine-0001"));
        fx->server->setOverride("new_user_login", {200, QByteArray(R"({"Success":false,"Message":"no"})"), 0});
        // Space, plus and ampersand have special meaning in form encoding, so this password shows
        // whether the value arrives unchanged.
        const QString password = "Pass +&word 1";
        run("asha@zenvaro.test", password);
        const auto req = fx->lastRequest("new_user_login");
        QCOMPARE(req.method, QString("POST"));
        const QList<QPair<QString, QString>> expected{
            {"email", "asha@zenvaro.test"}, {"password", password}, {"platform", "windows"}, {"device_id", deviceId}};
        // Compares an ordered list, so a reordered, extra or missing field fails as well as a
        // wrong value.
        QCOMPARE(req.form, expected);
    }

    void escapedErrorsEndTheLoading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no connection") << "refused"
                                       << "No Internet Connection";
        QTest::newRow("time-out") << "hung"
                                  << "No Internet Connection";
    }
    void escapedErrorsEndTheLoading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        if (kind == "refused") {
            // A port nobody listens on: the stand-in stops and the client keeps its address.
            fx->server.reset();
        } else {
            // The body is nullopt, which is distinct from the empty body used in the answers rows.
            fx->server->setOverride("new_user_login", {200, std::nullopt, 5000});
        }
        const QStringList seen = run("asha@zenvaro.test", "secret1");
        // Only the last state is compared. If loading never ended, that entry would be "Timeout"
        // and the check would fail.
        QCOMPARE(seen.last(), QString("ErrorState"));
        QCOMPARE(shownMessage(), message);
        QVERIFY(!loading());
    }

    void passwordNeverLogged()
    {
        zentest::LogCapture logs;
        const QString password = "Hidden#Pass42";
        fx->server->setOverride("new_user_login", {200, QByteArray(R"({"Success":false,"Message":"no"})"), 0});
        run("asha@zenvaro.test", password);
        // These two checks show that the request and the answer were logged, so the missing
        // password below is not just the result of an empty log.
        QVERIFY(logs.contains("BODY: "));
        QVERIFY(logs.contains("RESPONSE: 200 || "));
        QVERIFY(!logs.joined().contains(password));
    }
};

QTEST_GUILESS_MAIN(TestLoginBloc)
#include "tst_login_bloc.moc"
