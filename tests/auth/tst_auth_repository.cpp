// The accounts repository over the stand-in: each endpoint's success rule, the cache writes and the
// records' strict readers.
#include "features/auth/data/repositories/auth.repository.impl.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QTest>

using namespace zen;
using namespace zen::auth;
using zen::test::ServiceFixture;

// Runs repository calls and use cases against a local server whose answer for an endpoint is set
// with setOverride, then inspects the Result that comes back. A Result here ends in one of three
// ways: a value, a Failure, or an escaped error, and failureOrEscaped folds the last two into one
// Failure. Cached data is read or seeded through the fixture's preferences and the local data
// source. Qt Test calls init and cleanup around each test function and each data row, so overrides
// and objects are rebuilt for every row.
class TestAuthRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<AuthRepository> repo;

    // Blocks until the coroutine finishes while QCoro keeps an event loop running, so network
    // replies are still delivered during the wait.
    template <typename T>
    static Result<T> wait(QCoro::Task<Result<T>> task)
    {
        return QCoro::waitFor(std::move(task));
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ServiceFixture>(3000);
        repo = sl.get<AuthRepository>();
    }
    void cleanup()
    {
        // Reverses the order of init, so the test's reference to the repository is gone before the
        // fixture is torn down.
        repo.reset();
        fx.reset();
    }

    // The answer lists two users, 77 and 78, and the cache already holds user 1. Afterwards the
    // cache must hold 77, the first entry of the list.
    void otpAnswerReplacesCachedUser()
    {
        const UserModel old{UserData{.id = "1", .name = "Old"}};
        QVERIFY(sl.get<UserLocalDatasource>()->cacheUserData(old));
        fx->server->setOverride("otp_verify",
                                {200, R"({"userdata":[{"id":"77","name":"New"},{"id":"78"}],"Success":true})", 0});
        const auto r = wait(sl.get<VerifyUserOtp>()->call(VerifyOtpBody{"123456", "77"}));
        QVERIFY(r.hasValue());
        // Reads the preferences directly instead of asking the repository, so the check covers
        // what was really stored.
        const auto cached = UserModel::fromStorage(*fx->prefs);
        QVERIFY(cached);
        QCOMPARE(cached->id, std::optional<QString>("77"));
        QCOMPARE(cached->name, std::optional<QString>("New"));
    }

    // Every endpoint but the login: "Success" must be true, else the "Message" (or "Server Failure").
    void successRule_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: a value
        // The otp 1234.9 must be read as 1234: the fraction is cut off, not rounded up to 1235.
        QTest::newRow("register ok") << "user_register" << 200
                                     << QByteArray(R"({"data":{"id":5},"otp":1234.9,"Success":true})") << "";
        QTest::newRow("register declined")
            << "user_register" << 200 << QByteArray(R"({"Success":false,"Message":"Phone taken"})") << "Phone taken";
        QTest::newRow("register no message")
            << "user_register" << 200 << QByteArray(R"({"Success":false})") << "Server Failure";
        // The body claims success, but status 500 alone makes the call a failure.
        QTest::newRow("forget 500") << "forgetpassword" << 500 << QByteArray(R"({"Success":true})") << "Server Failure";
        QTest::newRow("verify code absent flag")
            << "verifyforgetpassword" << 200 << QByteArray(R"({"Message":"Wrong code"})") << "Wrong code";
        QTest::newRow("change password ok")
            << "changepassword" << 200 << QByteArray(R"({"Success":true,"Message":"Saved"})") << "";
        // A null data member does not spoil a successful answer; it is read as an absent optional.
        QTest::newRow("courses ok") << "get_active_main_categories" << 200
                                    << QByteArray(R"({"data":null,"Success":true})") << "";
    }
    void successRule()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        fx->server->setOverride(endpoint, {status, body, 0});
        // Capturing starts before the call so that the failing rows can look for the logged
        // exception below.
        zentest::LogCapture logs;
        std::optional<Failure> got;
        if (endpoint == "user_register") {
            const auto r = wait(repo->registerUser(RegisterBody{}));
            if (r.hasValue()) {
                // These values belong to the "register ok" row. Another succeeding user_register
                // row would have to carry the same otp and id, or this branch must change.
                QCOMPARE(r.value().otp, std::optional<qint64>(1234));
                QCOMPARE(r.value().data->id, std::optional<qint64>(5));
            } else {
                got = r.failureOrEscaped();
            }
        } else if (endpoint == "forgetpassword") {
            const auto r = wait(repo->forgetUserPassword(ForgotPasswordBody{}));
            if (!r.hasValue())
                got = r.failureOrEscaped();
        } else if (endpoint == "verifyforgetpassword") {
            const auto r = wait(repo->verifyForgetPassword(VerifyForgotPasswordBody{}));
            if (!r.hasValue())
                got = r.failureOrEscaped();
        } else if (endpoint == "changepassword") {
            const auto r = wait(repo->changeUserPassword(ChangePasswordBody{}));
            if (!r.hasValue())
                got = r.failureOrEscaped();
        } else {
            // Any endpoint name not matched above lands here, so a row for a further endpoint
            // needs its own branch.
            const auto r = wait(sl.get<GetCourseData>()->call(NoParams{}));
            QVERIFY(r.hasValue());
            QCOMPARE(r.value().data, std::nullopt);
            QCOMPARE(fx->lastRequest(endpoint).method, QString("GET"));
        }
        if (failure.isEmpty()) {
            // The conditional keeps the message expression from dereferencing an empty optional
            // when the check holds.
            QVERIFY2(!got, qPrintable(got ? got->message() : QString()));
        } else {
            QVERIFY(got);
            QCOMPARE(*got, Failure(ServerFailure(failure)));
            QVERIFY(logs.contains("ServerException"));
        }
    }

    // The otp arrives as a string instead of a number. Although Success is true, the result is an
    // escaped Decode error and not a Failure, and failureOrEscaped reports it as Unexpected.
    void mistypedAnswerEscapes()
    {
        fx->server->setOverride("user_register", {200, R"({"otp":"1234","Success":true})", 0});
        const auto r = wait(repo->registerUser(RegisterBody{}));
        QVERIFY(r.isEscaped());
        QCOMPARE(r.escaped().kind, EscapedError::Kind::Decode);
        QCOMPARE(r.failureOrEscaped().kind(), Failure::Kind::Unexpected);
    }

    // The first read depends on a fixture without a cached user and must give a CacheFailure; the
    // second must return the model that was stored in between.
    void cachedUserRead()
    {
        auto r = wait(sl.get<GetUserData>()->call(NoParams{}));
        QVERIFY(r.isFailure());
        QCOMPARE(r.failure(), Failure(CacheFailure("Cache Failure")));
        const UserModel u{UserData{.id = "9", .email = "x@y.z"}};
        sl.get<UserLocalDatasource>()->cacheUserData(u);
        r = wait(sl.get<GetUserData>()->call(NoParams{}));
        QVERIFY(r.hasValue());
        QCOMPARE(r.value(), u);
    }

    // One capture spans three calls, covering secrets that travel in an answer (482913), in a
    // request (771204) and in both directions (the registration password).
    void codesAndPasswordsMaskedInLogs()
    {
        zentest::LogCapture logs;
        fx->server->setOverride("forgetpassword", {200, R"({"forgotten_password_code":482913,"Success":true})", 0});
        wait(repo->forgetUserPassword(ForgotPasswordBody{"asha@zenvaro.test", ""}));
        fx->server->setOverride("verifyforgetpassword", {200, R"({"Success":true})", 0});
        wait(repo->verifyForgetPassword(VerifyForgotPasswordBody{"asha@zenvaro.test", "771204"}));
        fx->server->setOverride("user_register",
                                {200, R"({"otp":556677,"data":{"password":"Reg1st3r!"},"Success":true})", 0});
        wait(repo->registerUser(RegisterBody{.password = "Reg1st3r!", .confirmpassword = "Reg1st3r!"}));
        const QString all = logs.joined();
        // Proves that answers were logged at all; with an empty log the absence checks below would
        // pass without testing anything.
        QVERIFY(all.contains("RESPONSE: 200 || "));
        for (const char *secret : {"482913", "771204", "556677", "Reg1st3r!"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }
};

QTEST_GUILESS_MAIN(TestAuthRepository)
#include "tst_auth_repository.moc"
