// The registration, phone-code and password-recovery state holders against the stand-in: their
// validation methods, the single-field events, the order of states, the request each sends, that
// a press while a request is in flight sends nothing, and that no state carries a password or a code.
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_bloc.h"
#include "features/auth/presentation/bloc/field_checks.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_bloc.h"
#include "features/auth/presentation/bloc/register/register_bloc.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_bloc.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_bloc.h"
#include "service_fixture.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::auth;
using zen::test::ServiceFixture;

namespace {

// The kinds a holder emits (by name) and every field text it handed to QML.
struct Recorder {
    // One entry per emission, in order and with repeats kept, so comparing the whole list also
    // catches a state that is missing, doubled or out of turn.
    QStringList kinds;
    // The field values of the emitted states in one flat list, without their keys. The tests
    // search it for a password or a code that must not have leaked into a state.
    QStringList texts;

    // Records from this call on: a state the holder was already in is not listed. That is why the
    // lists in the tests start with the first state after watch(), not with the initial one. The
    // lambda keeps a plain pointer to this Recorder, so the Recorder has to live as long as the
    // holder can emit.
    template <typename Holder>
    void watch(Holder *holder)
    {
        // The holder is also the context object, so the connection ends together with it.
        QObject::connect(holder, &BlocBase::stateEmitted, holder, [this](int kind, const QVariantMap &fields) {
            // The signal carries the kind as a bare int. Turning it into the enumerator's name
            // makes a failed comparison readable, and lets one Recorder serve holders with
            // different Kind enums.
            kinds << QString::fromLatin1(QMetaEnum::fromType<typename Holder::Kind>().valueToKey(kind));
            for (const QVariant &v : fields)
                texts << v.toString();
        });
    }
};

// Lets the tables write "" for "no error". An absent value and a present but empty one both come
// out as empty here, so a test that must tell them apart has to look at has_value() as well.
QString opt(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

} // namespace

// Each test function takes its holder from the locator as a local variable, after init() has built
// the fixture. The local is gone before cleanup() resets the fixture, also when a failed check
// returns early. Keeping a holder in a member would break that order.
class TestAccountBlocs : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

    // Waits for the end of a request by watching the state kind. It returns at once if the holder
    // is not in LoadingState, so it belongs directly after a call that starts loading. True means
    // "no longer loading", not success: callers still have to compare the kind. The 8000 ms limit
    // leaves room for the fixture's 1500 ms timeout to expire first.
    template <typename Holder>
    static bool settle(Holder *holder)
    {
        return QTest::qWaitFor([&] { return holder->stateKind() != Holder::Kind::LoadingState; }, 8000);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so request counts, overrides
    // and cached entries start fresh every time.
    void init()
    {
        fx = std::make_unique<ServiceFixture>(1500);
        QVERIFY(fx->server->baseUrl().port() > 0);
    }
    // Runs after failed tests too, so an override set by one row cannot reach the next.
    void cleanup() { fx.reset(); }

    // ---- validation methods -----------------------------------------------------------------

    void textChecks_data()
    {
        // Selects the function in the if-chain of textChecks(). The last branch there takes every
        // name not listed before it, so a misspelt name would silently run the password check.
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("name empty") << "name"
                                    << ""
                                    << "Please enter full name";
        // Blanks count as a name: the text is not trimmed before the test for empty.
        QTest::newRow("name of blanks") << "name"
                                        << "   "
                                        << "";
        QTest::newRow("mobile empty") << "mobile"
                                      << ""
                                      << "Please enter mobile number";
        // Ten digits, the same length as the accepted number from 6 below, so the first digit
        // alone causes the refusal.
        QTest::newRow("mobile from 5") << "mobile"
                                       << "5876543210"
                                       << "Please enter valid mobile number";
        // The first digit is acceptable here; nine digits instead of ten cause the refusal.
        QTest::newRow("mobile of nine digits") << "mobile"
                                               << "987654321"
                                               << "Please enter valid mobile number";
        // Together with the row from 5 this fixes the lowest accepted first digit at 6.
        QTest::newRow("mobile from 6") << "mobile"
                                       << "6876543210"
                                       << "";
        QTest::newRow("city empty") << "city"
                                    << ""
                                    << "Please enter city name";
        QTest::newRow("city") << "city"
                              << "Pune"
                              << "";
        QTest::newRow("e-mail empty") << "email"
                                      << ""
                                      << "Please enter email";
        // Something has to follow the domain name after a dot; the "@" alone is not enough.
        QTest::newRow("e-mail without a dot part") << "email"
                                                   << "rohan@example"
                                                   << "Please enter valid email address";
        QTest::newRow("e-mail") << "email"
                                << "rohan.mehta@example.com"
                                << "";
        QTest::newRow("phone code empty") << "otp"
                                          << ""
                                          << "Please enter otp";
        QTest::newRow("phone code of five") << "otp"
                                            << "12345"
                                            << "OTP must be minimum 6 digit long";
        // Letters pass, since the check looks at the length and not at digits: "12345" fails with
        // five characters, "abcdef" passes with six.
        QTest::newRow("phone code of six letters") << "otp"
                                                   << "abcdef"
                                                   << "";
        QTest::newRow("e-mail code empty") << "code"
                                           << ""
                                           << "Please enter code";
        QTest::newRow("e-mail code of five") << "code"
                                             << "12345"
                                             << "Code must be minimum 6 digit long";
        // Six is a lower limit, not an exact length, so seven characters pass.
        QTest::newRow("e-mail code of seven") << "code"
                                              << "1234567"
                                              << "";
        QTest::newRow("password empty") << "password"
                                        << ""
                                        << "Please enter password";
        QTest::newRow("password of five") << "password"
                                          << "12345"
                                          << "Password must be minimum 6 characters long";
        // Five digits and a blank make six characters. The blank counts because a password is not
        // trimmed.
        QTest::newRow("password of six") << "password"
                                         << "12345 "
                                         << "";
    }
    // Calls the checks directly, as free functions or static members of the holders, so no holder
    // is created and no state is involved.
    void textChecks()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(QString, error);
        std::optional<QString> got;
        if (check == "name")
            got = checkFullName(text);
        else if (check == "mobile")
            got = checkMobileNumber(text);
        else if (check == "city")
            got = checkCity(text);
        else if (check == "email")
            got = ForgetPasswordBloc::validateEmail(text);
        else if (check == "otp")
            got = checkPhoneCode(text);
        else if (check == "code")
            got = VerifyEmailBloc::validateOtp(text);
        else
            got = CreateNewPasswordBloc::validatePassword(text);
        // Compares the message itself; an accepted text reads as "" on both sides.
        QCOMPARE(opt(got), error);
        // Accepted has to mean "no value". A check that returned an empty message would pass the
        // comparison above, yet count as an error for a caller that tests has_value().
        QCOMPARE(got.has_value(), !error.isEmpty());
    }

    // The retyped text comes first and the password second, in the order of the functions'
    // parameters. Swapping them would turn the "empty" row into a mismatch.
    void confirmationChecks_data()
    {
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << "secret12"
                               << "Please re-type password";
        // With an empty password a retyped text is simply a mismatch; the missing password is not
        // reported here.
        QTest::newRow("before the password") << "secret12"
                                             << ""
                                             << "Password mismatched";
        QTest::newRow("other case") << "Secret12"
                                    << "secret12"
                                    << "Password mismatched";
        // Nine characters against eight: the texts are compared exactly, without trimming.
        QTest::newRow("trailing blank") << "secret12 "
                                        << "secret12"
                                        << "Password mismatched";
        QTest::newRow("equal") << "secret12"
                               << "secret12"
                               << "";
    }
    // Runs both functions on the same row, so the recovery holder and the free function cannot
    // drift apart in their rules or messages.
    void confirmationChecks()
    {
        QFETCH(QString, confirm);
        QFETCH(QString, password);
        QFETCH(QString, error);
        QCOMPARE(opt(CreateNewPasswordBloc::validateConfirmPassword(confirm, password)), error);
        QCOMPARE(opt(checkRetypedPassword(confirm, password)), error);
    }

    // ---- the registration holder ------------------------------------------------------------

    // Each single-field event fills only its own slot of the seven.
    void registrationSingleFieldEvents()
    {
        // The fields are left empty up to the last event, so each check reports its "nothing
        // entered" message.
        auto bloc = sl.get<RegisterBloc>();
        // Reads the current state anew on each call. std::get throws if the state is of another
        // kind, so every use also asserts that the holder is in ValidationErrorState.
        const auto errors = [&] { return std::get<registration::ValidationErrorState>(bloc->state()); };
        bloc->add(registration::ValidateName{});
        // The slots not named in the initialiser stay empty, so equality also proves that the
        // other six hold nothing.
        QCOMPARE(errors(), registration::ValidationErrorState{.nameError = "Please enter full name"});
        bloc->add(registration::ValidateEmail{});
        // The name is still missing, yet its error is gone: a single-field event replaces the
        // earlier error state instead of adding to it.
        QCOMPARE(errors(), registration::ValidationErrorState{.emailError = "Please enter email"});
        bloc->add(registration::ValidatePhone{});
        QCOMPARE(errors(), registration::ValidationErrorState{.phoneError = "Please enter mobile number"});
        bloc->add(registration::ValidateCourse{});
        QCOMPARE(errors(), registration::ValidationErrorState{.courseError = "Please select course"});
        bloc->add(registration::ValidateCity{});
        QCOMPARE(errors(), registration::ValidationErrorState{.cityError = "Please enter city name"});
        bloc->add(registration::ValidatePassword{});
        QCOMPARE(errors(), registration::ValidationErrorState{.passwordError = "Please enter password"});
        bloc->setPassword("secret12");
        // One character short of the password, so a comparison of beginnings would wrongly accept
        // it.
        bloc->setConfirmPassword("secret1");
        bloc->add(registration::ValidateConfirmPassword{});
        QCOMPARE(errors(), registration::ValidationErrorState{.confirmPasswordError = "Password mismatched"});
        // Checking fields is local work and must not reach the service.
        QCOMPARE(fx->server->requests().size(), 0);
    }

    void registrationRoad()
    {
        auto bloc = sl.get<RegisterBloc>();
        Recorder seen;
        seen.watch(bloc.get());
        QCOMPARE(bloc->stateKind(), RegisterBloc::Kind::InitialState);
        // -1 stands for "no course chosen yet"; positions start at 0.
        QCOMPARE(bloc->selectedCourseIndex(), -1);
        bloc->loadCourses();
        QVERIFY(settle(bloc.get()));
        // The outer parentheses are needed: without them the preprocessor would split the braces
        // at the commas into separate macro arguments.
        QCOMPARE(seen.kinds, (QStringList{"LoadingState", "CourseLoaded"}));
        // The order matters as well as the titles, because chooseCourse() takes a position in this
        // list.
        QCOMPARE(bloc->courseTitles(),
                 (QStringList{"Banking Exams", "SSC Exams", "Railway Exams", "State Civil Services"}));

        // Choosing a course emits no state.
        bloc->chooseCourse(3);
        bloc->chooseCourse(9); // not in the list: ignored
        QCOMPARE(seen.kinds.size(), 2);
        QCOMPARE(bloc->selectedCourseIndex(), 3);
        // The holder keeps the course itself besides its position: position 3 is the fourth title
        // above, and the ignored 9 has not replaced it.
        QCOMPARE(bloc->selectedCourse.value()->value().title, std::optional<QString>("State Civil Services"));

        // A blank, "+" and "&" are characters that form encoding has to escape. The text is also
        // unusual enough that finding it in an emitted field can only mean a leak.
        const QString password = QStringLiteral("Pa ss+&1");
        bloc->setFullName("Meera Iyer");
        bloc->setEmail("meera.iyer@example.com");
        bloc->setMobileNumber("9988776655");
        bloc->setCity("Chennai");
        bloc->setPassword(password);
        bloc->setConfirmPassword(password);
        bloc->validateForm();
        QVERIFY(settle(bloc.get()));
        // The list runs on from the course loading: two kinds from there, then three from the
        // form. ValidationSuccess comes before LoadingState.
        QCOMPARE(seen.kinds,
                 (QStringList{"LoadingState", "CourseLoaded", "ValidationSuccess", "LoadingState", "LoadedState"}));
        const QString id = bloc->fields().value("userId").toString();
        QCOMPARE(bloc->fields().value("message").toString(), QStringLiteral("OTP sent on registered email"));
        // toLongLong() gives 0 for a text that is not a number, so this also rejects an empty or
        // malformed id.
        QVERIFY(id.toLongLong() > 1000);
        const auto code = fx->server->state()["otp_codes"][id.toStdString()];
        QVERIFY(code.is_number_integer());
        // Covers every state since watch(), not just the last one. The offending text is printed
        // when the check fails.
        for (const QString &t : seen.texts)
            QVERIFY2(!t.contains(password) && !t.contains(QString::number(code.get<int>())), qPrintable(t));
        // The request names the course by its title, not by its id or position.
        QCOMPARE(fx->lastRequest("user_register").value("course"), QStringLiteral("State Civil Services"));
    }

    // Equal courses in the list are told apart by their positions.
    void equalCoursesKeepTheirPositions()
    {
        // Status 200, this body, and a delay of 0. Both entries have the same id and title, so
        // nothing but the position can tell them apart.
        fx->server->setOverride(
            "get_active_main_categories",
            {200, R"({"data":[{"id":"1","title":"SSC"},{"id":"1","title":"SSC"}],"Success":true})", 0});
        auto bloc = sl.get<RegisterBloc>();
        bloc->loadCourses();
        QVERIFY(settle(bloc.get()));
        // Looking the chosen course up by value would find the first equal entry and give 0 here.
        // Going back to 0 afterwards rules out a search that settles on the last one.
        bloc->chooseCourse(1);
        QCOMPARE(bloc->selectedCourseIndex(), 1);
        bloc->chooseCourse(0);
        QCOMPARE(bloc->selectedCourseIndex(), 0);
    }

    void courseListWithoutData()
    {
        // The reply reports success but has no "data" key. That counts as a loaded list without
        // courses, not as an error.
        fx->server->setOverride("get_active_main_categories", {200, R"({"Success":true})", 0});
        auto bloc = sl.get<RegisterBloc>();
        bloc->loadCourses();
        QVERIFY(settle(bloc.get()));
        QCOMPARE(bloc->stateKind(), RegisterBloc::Kind::CourseLoaded);
        // Empty titles alone would not show whether a list had been set at all, so its presence is
        // tested separately.
        QVERIFY(bloc->courseList.hasValue());
        QCOMPARE(bloc->courseTitles(), QStringList{});
    }

    // A second press while the registration is in flight sends nothing; the answer of the one sent
    // is handled (the new account's id reaches the phone-code screen), and the holder stays busy
    // until the screen has moved on: a press after the answer sends nothing either.
    void aSecondRegistrationPressSendsNothing()
    {
        auto bloc = sl.get<RegisterBloc>();
        bloc->loadCourses();
        QVERIFY(settle(bloc.get()));
        bloc->chooseCourse(0);
        bloc->setFullName("Meera Iyer");
        bloc->setEmail("meera.iyer@example.com");
        bloc->setMobileNumber("9988776655");
        bloc->setCity("Chennai");
        bloc->setPassword("secret12");
        bloc->setConfirmPassword("secret12");
        fx->server->setOverride("user_register", {200, std::nullopt, 800});
        // Created after the courses have loaded, so it counts the changes caused by the
        // registration alone.
        QSignalSpy busy(bloc.get(), &BlocBase::busyChanged);
        bloc->validateForm();
        QVERIFY(bloc->isBusy());
        // Waits until the first request has arrived, which puts the second press surely between
        // request and answer.
        QTRY_COMPARE(fx->server->requestCount("/v_123_new_api/user_register"), 1);
        bloc->validateForm();
        QCOMPARE(bloc->stateKind(), RegisterBloc::Kind::LoadingState);
        QVERIFY(settle(bloc.get()));
        QCOMPARE(bloc->stateKind(), RegisterBloc::Kind::LoadedState);
        QVERIFY(bloc->fields().value("userId").toString().toInt() > 0);
        // Busy is kept apart from the state kind: the state has left LoadingState, but the holder
        // still refuses presses.
        QVERIFY(bloc->isBusy());
        // One change, from idle to busy. A second one would mean that the holder had been released
        // in between.
        QCOMPARE(busy.size(), 1);
        bloc->validateForm();
        // Keeps the event loop running for a second, so a wrongly sent request would have time to
        // arrive and be counted.
        QTest::qWait(1000);
        QCOMPARE(fx->server->requestCount("/v_123_new_api/user_register"), 1);
        QCOMPARE(bloc->stateKind(), RegisterBloc::Kind::LoadedState);
    }

    // ---- the phone-code holder --------------------------------------------------------------

    void phoneCodeForm()
    {
        auto bloc = sl.get<VerifyPhoneBloc>();
        Recorder seen;
        seen.watch(bloc.get());
        bloc->add(verify_phone::ValidateOtp{});
        QCOMPARE(bloc->fields().value("otpError").toString(), QStringLiteral("Please enter otp"));
        QCOMPARE(bloc->otpFieldError(), QStringLiteral("Please enter otp")); // never typed: the state's
        // Changes the shown error without any event: the state still holds "Please enter otp", but
        // once something has been typed the error follows the text.
        bloc->setOtp("12");
        QCOMPARE(bloc->otpFieldError(), QStringLiteral("OTP must be minimum 6 digit long"));
        // Two characters are too few, so the form stops at the error state and nothing is sent.
        bloc->validateForm("1001", "12");
        QCOMPARE(bloc->stateKind(), VerifyPhoneBloc::Kind::ValidationErrorState);
        QCOMPARE(fx->server->requests().size(), 0);

        // The field's text goes out, not the subject's, and the user id as given.
        bloc->setOtp("654321");
        // An empty user id does not stop the form; it goes out as an empty value.
        bloc->validateForm("", "654321");
        QVERIFY(settle(bloc.get()));
        // mid(1) drops the error state of the single ValidateOtp event. What remains is the
        // refused "12", then the three states of the sent code.
        QCOMPARE(seen.kinds.mid(1),
                 (QStringList{"ValidationErrorState", "ValidationSuccess", "LoadingState", "ErrorState"}));
        // Comparing the list of pairs fixes the order of the fields and shows that nothing else
        // was sent.
        QCOMPARE(fx->lastRequest("otp_verify").form,
                 (QList<QPair<QString, QString>>{{"otp", "654321"}, {"user_id", ""}}));
        QCOMPARE(bloc->fields().value("message").toString(), QStringLiteral("Invalid OTP."));
        // A refused code must leave no user behind for the screen to sign in.
        QVERIFY(!bloc->user().isValid());
    }

    void phoneCodeAnswers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cachedId"); // empty: the entry is left as it was
        // The first of the two users is taken. The reply has no message, so the success text is
        // the client's own.
        QTest::newRow("confirmed") << QByteArray(
                                          R"({"userdata":[{"id":"77","name":"New"},{"id":"78"}],"Success":true})")
                                   << "LoadedState"
                                   << "Login Successfully!"
                                   << "77";
        // Success without a user is still an error. The message is shown without its tags and
        // outer blanks: " <b>Held</b> " becomes "Held".
        QTest::newRow("no users, a message with mark-up")
            << QByteArray(R"({"userdata":[],"Success":true,"Message":" <b>Held</b> "})") << "ErrorState"
            << "Held"
            << "";
        QTest::newRow("no userdata at all") << QByteArray(R"({"Success":true})") << "ErrorState"
                                            << "Login failed, please try again."
                                            << "";
        // The second user has an id, but the first one alone decides, so the login fails.
        QTest::newRow("a first user without id")
            << QByteArray(R"({"userdata":[{"name":"No Id"},{"id":"78"}],"Success":true})") << "ErrorState"
            << "Login failed, please try again."
            << "";
        QTest::newRow("refused") << QByteArray(R"({"Success":false,"Message":"Invalid OTP."})") << "ErrorState"
                                 << "Invalid OTP."
                                 << "";
        // A refusal without a message has its own fallback text, different from the one for a
        // success that lacks a usable user.
        QTest::newRow("refused without message") << QByteArray(R"({"Success":false})") << "ErrorState"
                                                 << "Server Failure"
                                                 << "";
    }
    void phoneCodeAnswers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, cachedId);
        const QString previous = QStringLiteral(R"({"id":"5","email":"old@x.y","name":"Old"})");
        // An older entry is stored first, so that a failed login which clears or overwrites it is
        // noticed.
        fx->prefs->setString("CACHED_USER", previous);
        // Each row answers with status 200: whether the code was accepted is read from the body.
        fx->server->setOverride("otp_verify", {200, reply, 0});
        auto bloc = sl.get<VerifyPhoneBloc>();
        bloc->setOtp("123456");
        bloc->validateForm("77", "123456");
        QVERIFY(settle(bloc.get()));
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<VerifyPhoneBloc::Kind>().valueToKey(bloc->kind())), kind);
        QCOMPARE(bloc->fields().value("message").toString(), message);
        if (cachedId.isEmpty()) {
            // Compares the stored text itself, so even rewriting the same user in another form
            // would fail.
            QCOMPARE(fx->prefs->getString("CACHED_USER"), std::optional<QString>(previous));
            QVERIFY(!bloc->user().isValid());
        } else {
            // Polls, so the test does not depend on the entry being written before LoadedState is
            // emitted.
            QTRY_COMPARE(cachedUserOrNone(*fx->prefs)->id, std::optional<QString>(cachedId));
            QCOMPARE(bloc->user().value<UserModel>().id, std::optional<QString>(cachedId));
        }
    }

    // ---- the recovery holders ---------------------------------------------------------------

    void recoverySingleFieldEvents()
    {
        auto forget = sl.get<ForgetPasswordBloc>();
        forget->setEmail("rohan@example");
        forget->add(forget_password::ValidateEmail{});
        QCOMPARE(forget->fields().value("emailError").toString(), QStringLiteral("Please enter valid email address"));

        auto code = sl.get<VerifyEmailBloc>();
        code->add(verify_email::ValidateOtp{});
        QCOMPARE(code->fields().value("codeError").toString(), QStringLiteral("Please enter code"));

        auto create = sl.get<CreateNewPasswordBloc>();
        create->add(create_new_password::ValidatePassword{});
        // The slots are given by position: the retyped password's error comes first, the
        // password's second.
        QCOMPARE(std::get<create_new_password::ValidationErrorState>(create->state()),
                 (create_new_password::ValidationErrorState{std::nullopt, "Please enter password"}));
        // The password is still empty, but its error gives way to the one of the field just
        // checked.
        create->add(create_new_password::ValidateConfirmPassword{});
        QCOMPARE(std::get<create_new_password::ValidationErrorState>(create->state()),
                 (create_new_password::ValidationErrorState{"Please re-type password", std::nullopt}));
        QCOMPARE(fx->server->requests().size(), 0);
    }

    // The three steps against the stand-in, as the screens drive them; the loaded e-mail is the one
    // the code went to even if the field changes while the request is out.
    void recoveryRoad()
    {
        const QString email = QStringLiteral("rohan.mehta@example.com");
        auto forget = sl.get<ForgetPasswordBloc>();
        Recorder seenForget;
        seenForget.watch(forget.get());
        forget->setEmail(email);
        forget->validateForm();
        // Changed right after the press, while the request is out. Reading the field again when
        // the answer arrives would report this address instead.
        forget->setEmail(QStringLiteral("changed@example.com"));
        QVERIFY(settle(forget.get()));
        QCOMPARE(seenForget.kinds, (QStringList{"ValidationSuccess", "LoadingState", "LoadedState"}));
        QCOMPARE(forget->fields().value("email").toString(), email);
        QCOMPARE(forget->fields().value("message").toString(), QStringLiteral("OTP sent successfully!"));
        const int code = fx->server->state()["password_resets"][email.toStdString()]["code"].get<int>();

        auto verify = sl.get<VerifyEmailBloc>();
        Recorder seenVerify;
        seenVerify.watch(verify.get());
        verify->setOtp(QString::number(code));
        verify->validateForm(email, QString::number(code));
        QVERIFY(settle(verify.get()));
        QCOMPARE(seenVerify.kinds, (QStringList{"ValidationSuccess", "LoadingState", "LoadedState"}));
        QCOMPARE(verify->fields().value("message").toString(), QStringLiteral("Code has been verified Successfully!"));

        auto create = sl.get<CreateNewPasswordBloc>();
        Recorder seenCreate;
        seenCreate.watch(create.get());
        create->setPassword("new pass+1");
        create->setConfirmPassword("new pass+1");
        // The address is handed from step to step as an argument; this holder has no field for it.
        create->validateForm(email);
        QVERIFY(settle(create.get()));
        QCOMPARE(seenCreate.kinds, (QStringList{"ValidationSuccess", "LoadingState", "LoadedState"}));
        QCOMPARE(create->fields().value("message").toString(), QStringLiteral("New password created successfully!"));
        // The answer's user is not signed in by this step.
        QVERIFY(!fx->prefs->contains("CACHED_USER"));

        // The code is searched for as decimal digits, the form in which it was typed, in the
        // states of all three holders.
        for (const QStringList *texts : {&seenForget.texts, &seenVerify.texts, &seenCreate.texts})
            for (const QString &t : *texts)
                QVERIFY2(!t.contains(QString::number(code)) && !t.contains("new pass+1"), qPrintable(t));
    }
};

// Runs with a QCoreApplication, since the holders need an event loop but no window. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAccountBlocs)
#include "tst_account_blocs.moc"
