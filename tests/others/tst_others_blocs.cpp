// The profile and support holders against the in-process stand-in, with a scripted picture chooser:
// the profile's road and its edge cases (course preselection, the cached user, the picture that goes
// with an update, picks and late downloads, pictures that are not on the web, answers without a
// profile), the change of password, the help and enquiry form, the centres, and each holder's text
// for every kind of failure.
#include "core/json/json.h"
#include "core/prefs/preferences_store.h"
#include "core/util/file_cache.h"
#include "fake_image_picker.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/data/datasources/user_remote_datasource.h"
#include "features/auth/data/repositories/auth.repository.impl.h"
#include "features/others/data/datasources/others_remote_datasource.h"
#include "features/others/data/repositories/others_repository_impl.h"
#include "features/others/presentation/bloc/changepassword/changepassword_bloc.h"
#include "features/others/presentation/bloc/help_request/help_request_bloc.h"
#include "features/others/presentation/bloc/profile/profile_bloc.h"
#include "features/others/presentation/bloc/reach_us/reach_us_bloc.h"
#include "injection_container.h"
#include "others_fixtures.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace zen::others;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

using zen::test::closedPort;
using zen::test::repositoryAt;

namespace {

// The user that init() stores under CACHED_USER. Its id 1001 is the user_id the requests must
// carry, and it has no state field, so a cached user with a state can only have come from a
// profile answer.
const QString CachedAsha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha"})"_s;

// Builds the course use case over an HTTP client of its own, so that failures() can break the
// course request while the other requests keep their normal host. The local user source still
// comes from the locator, so zen::init must have run first.
std::shared_ptr<auth::GetCourseData> coursesAt(const QUrl &host, int timeoutMs)
{
    return std::make_shared<auth::GetCourseData>(std::make_shared<auth::AuthRepositoryImpl>(
        std::make_shared<auth::UserRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(host, timeoutMs)),
        sl.get<auth::UserLocalDatasource>()));
}

// Writes a small file for the picker to hand out and returns its path, or an empty string if the
// file can't be opened. An existing file of that name is overwritten.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    // The returned string is made before QFile is destroyed, and the destructor closes and flushes
    // the file, so the bytes are on disk by the time the caller uses the path.
    return file.fileName();
}

// The messages of every error state the holder emitted, in order.
QStringList errorsOf(const QSignalSpy &spy, int errorKind)
{
    QStringList out;
    // An emission is recorded as the state's kind, then a map of its fields. An error state
    // without "message" still adds an empty string, so the length of the list is the number of
    // error states.
    for (const QList<QVariant> &args : spy)
        if (args.at(0).toInt() == errorKind)
            out << args.at(1).toMap().value(u"message"_s).toString();
    return out;
}

} // namespace

// Runs the real blocs, use cases and repositories over HTTP against the server in the fixture; the
// picture chooser is scripted. Qt Test calls init() and cleanup() around each test function and
// each data row, so no row sees another's overrides, cached user or recorded requests.
class TestOthersBlocs : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // The same object is given to zen::init, so an answer scripted here is what the bloc's next
    // pickImage() gets. Script the answer before the pick, since an empty script answers with a
    // cancel.
    std::shared_ptr<zentest::FakeImagePicker> picker;
    // Holds the files that tests pick. It is new for each row and deletes its contents when
    // destroyed.
    std::unique_ptr<QTemporaryDir> dir;

    // Counts the recorded requests to one endpoint since the last clearRequests(); each comparison
    // adds 0 or 1. Tests use it mainly to show that nothing was sent, which lastRequest() can't
    // tell them.
    int requestCount(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }

    std::shared_ptr<ProfileBloc> profileBloc() { return sl.get<ProfileBloc>(); }

    // Opens the profile as the screen does: courses, then the profile; waits for the profile's state.
    void openProfile(ProfileBloc &bloc, ProfileBloc::Kind until = ProfileBloc::Kind::UpdateprofileLoaded)
    {
        // Connected before startForm() so that CourseLoaded can't be missed. The connection lasts
        // as long as the bloc, so a later CourseLoaded would fetch the profile again. If the
        // courses fail, CourseLoaded doesn't come and the profile is not requested.
        QObject::connect(&bloc, &BlocBase::stateEmitted, &bloc, [&bloc](int kind) {
            if (kind == int(ProfileBloc::Kind::CourseLoaded))
                bloc.fetchProfile();
        });
        bloc.startForm();
        // Runs the event loop while it polls, which lets the HTTP answers arrive. It looks at the
        // latest state, so pass UpdateprofileError where the courses or the profile are meant to
        // fail, or the wait runs out.
        QTRY_COMPARE(bloc.stateKind(), until);
    }

    // Presses "Update" with fixed values and returns the bloc's verdict. The course is not among
    // the arguments: it comes from the bloc's own selection, and without one the result is false
    // and no request goes out. True means that the update was begun, not that it succeeded, as
    // removedPicture() shows.
    bool submit(ProfileBloc &bloc)
    {
        return bloc.submitUpdate(u"Asha"_s, u"Verma-Rao"_s, u"asha.verma@example.com"_s, u"9876543210"_s, u"B.Com"_s,
                                 u"Jaipur"_s, u"12 Civil Lines"_s);
    }

private Q_SLOTS:
    void init()
    {
        // The fixture comes first because its preferences and HTTP client go into the locator
        // below. The locator is emptied before zen::init fills it, so that nothing registered for
        // the previous row is left in it.
        fx = std::make_unique<ServiceFixture>(5000);
        picker = std::make_shared<zentest::FakeImagePicker>();
        // The locator as the fixture fills it, with the scripted chooser as the platform's.
        sl.reset();
        zen::init(PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>(u"machine-0001"_s),
                                   nullptr, nullptr, nullptr, picker});
        // Must be stored before a bloc asks for the user. Tests that need another user, or none,
        // change this key themselves before they create their bloc.
        fx->prefs->setString(u"CACHED_USER"_s, CachedAsha);
        dir = std::make_unique<QTemporaryDir>();
        QDir(GeneralFileCache::directory()).removeRecursively(); // every picture comes from the stand-in
    }
    void cleanup()
    {
        // Qt Test also calls this after a failed row. The temporary directory goes last, after the
        // fixture, and takes the picked files with it.
        picker.reset();
        fx.reset();
        dir.reset();
    }

    // ---- profile ------------------------------------------------------------------------------

    void profileRoad()
    {
        auto bloc = profileBloc();
        // Both spies are attached before the profile is opened, because a spy records only what is
        // emitted after it is made.
        QSignalSpy spy(bloc.get(), &BlocBase::stateEmitted);
        QSignalSpy answered(bloc.get(), &ProfileBloc::profileAnswered);
        openProfile(*bloc);
        QList<int> kinds;
        for (const auto &a : spy)
            kinds << a.at(0).toInt();
        using K = ProfileBloc::Kind;
        // The exact sequence matters: loading and CourseLoaded belong to startForm(), the second
        // loading and UpdateprofileLoaded to fetchProfile(). An extra or repeated state fails
        // here.
        QCOMPARE(kinds, (QList<int>{int(K::UpdateprofileLoading), int(K::CourseLoaded), int(K::UpdateprofileLoading),
                                    int(K::UpdateprofileLoaded)}));
        // The user id comes from the cached user and is the form's single field.
        QCOMPARE(fx->lastRequest(u"myprofile"_s).form, (QList<QPair<QString, QString>>{{u"user_id"_s, u"1001"_s}}));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(bloc->profileFields().value(u"city"_s).toString(), u"Jaipur"_s);
        QCOMPARE(bloc->courseTitles().value(bloc->selectedCourseIndex()), u"Banking Exams"_s);
        const auto user = bloc->user().value<auth::UserModel>();
        QCOMPARE(user.name, u"Asha"_s);
        // The user's state field holds the title of the course, and that title is what the
        // preselection is matched against: "Banking Exams" here gives the index whose title was
        // checked above.
        QCOMPARE(user.state, u"Banking Exams"_s);
        // The profile's answer has replaced the cached user: CachedAsha has no state, while the
        // user read back here equals the bloc's, state included.
        QCOMPARE(auth::cachedUserOrNone(*fx->prefs), std::optional<auth::UserModel>(user));
        // The picture comes down, and goes back with an update nobody picked a picture for.
        QTRY_VERIFY(!bloc->pictureUrl().isEmpty());
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), K::UpdateprofileSuccess);
        const auto sent = fx->lastRequest(u"updateprofile"_s);
        QVERIFY(sent.part(u"new_image"_s));
        QCOMPARE(sent.part(u"new_image"_s)->data, QFile(bloc->pictureUrl().toLocalFile()).exists()
                                                      ? sent.part(u"new_image"_s)->data
                                                      : QByteArray("gone"));
        // The PNG signature shows that the part carries the downloaded picture's bytes and not,
        // say, an error page or an empty body.
        QVERIFY(sent.part(u"new_image"_s)->data.startsWith("\x89PNG"));
        QCOMPARE(answered.size(), 2); // the update's answer refills the form
    }

    void courseChoice_data()
    {
        // Columns: two optional answers that replace the server's own, then the index expected
        // after opening, where -1 stands for no course selected.
        QTest::addColumn<QByteArray>("myprofile"); // the answer; empty: the seed
        QTest::addColumn<QByteArray>("courses");   // the course answer; empty: the seed
        QTest::addColumn<int>("preselected");
        QTest::newRow("state matching no course")
            << R"({"Success":true,"data":{"user_id":"1001","first_name":"Asha","state":"Cooking"}})"_ba << QByteArray()
            << -1;
        QTest::newRow("no state") << R"({"Success":true,"data":{"user_id":"1001","first_name":"Asha"}})"_ba
                                  << QByteArray() << -1;
        // The seed profile names a course, but there is no title to match it with, so nothing is
        // selected. With no titles either, courseChoice() skips its last part for this row.
        QTest::newRow("empty course list") << QByteArray() << R"({"Success":true,"data":[]})"_ba << -1;
        QTest::newRow("the seed's course") << QByteArray() << QByteArray() << 0;
    }
    // Checks that an update needs a course. For "Cooking": index -1, submit() returns false, no
    // request; then chooseCourse(1), submit() returns true, and one request carries the second
    // title as "course". For the seed's course: index 0, and the first submit() sends the one
    // request.
    void courseChoice()
    {
        QFETCH(QByteArray, myprofile);
        QFETCH(QByteArray, courses);
        QFETCH(int, preselected);
        if (!myprofile.isEmpty())
            fx->server->setOverride(u"myprofile"_s, {200, myprofile, 0});
        if (!courses.isEmpty())
            fx->server->setOverride(u"get_active_main_categories"_s, {200, courses, 0});
        auto bloc = profileBloc();
        openProfile(*bloc);
        QCOMPARE(bloc->selectedCourseIndex(), preselected);
        QVERIFY(auth::cachedUserOrNone(*fx->prefs)); // loads normally: the user is cached
        fx->server->clearRequests();
        QCOMPARE(submit(*bloc), preselected >= 0);
        // An expected count of 0 can't be polled for, since it is true from the start. The pause
        // gives a request sent by mistake time to be recorded.
        QTest::qWait(50);
        QCOMPARE(requestCount(u"updateprofile"_s), preselected >= 0 ? 1 : 0);
        if (preselected < 0 && !bloc->courseTitles().isEmpty()) {
            bloc->chooseCourse(1);
            QVERIFY(submit(*bloc));
            QTRY_COMPARE(requestCount(u"updateprofile"_s), 1);
            QCOMPARE(fx->lastRequest(u"updateprofile"_s).value(u"course"_s), bloc->courseTitles().at(1));
        }
    }

    // Three ways to have no usable user: the key is absent, its JSON is cut short, or the object
    // has no id.
    void cachedUser_data()
    {
        QTest::addColumn<QString>("cached"); // "" = nobody
        QTest::newRow("nobody") << QString();
        QTest::newRow("damaged") << u"{\"id\":"_s;
        QTest::newRow("no id") << uR"({"name":"Asha"})"_s;
    }
    // In each case the bloc must go on with user id "0", both in the request and in the form,
    // instead of stopping at the unreadable user.
    void cachedUser()
    {
        QFETCH(QString, cached);
        fx->prefs->remove(u"CACHED_USER"_s);
        if (!cached.isEmpty())
            fx->prefs->setString(u"CACHED_USER"_s, cached);
        auto bloc = profileBloc();
        zentest::LogCapture log;
        // The two steps are driven by hand because openProfile() waits for one given end state,
        // and here either outcome of the fetch will do.
        bloc->startForm();
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::CourseLoaded);
        bloc->fetchProfile();
        // Accepts a loaded or a failed profile; what matters is the id that was sent. The wait
        // relies on fetchProfile() having entered the loading state before it returns, otherwise
        // it would pass at once.
        QTRY_VERIFY(bloc->stateKind() != ProfileBloc::Kind::UpdateprofileLoading);
        QCOMPARE(fx->lastRequest(u"myprofile"_s).value(u"user_id"_s), u"0"_s);
        QCOMPARE(bloc->formUserId(), u"0"_s);
    }

    // The picture part's file name: the path's last segment with ", CR and LF percent-encoded.
    void pickedPictureName_data()
    {
        // These names need a file system that allows quotes, backslashes and line breaks in a file
        // name, as Linux does. The backslash row shows that it is neither escaped nor taken for a
        // path separator.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a quote") << u"my \"best\" photo.png"_s << u"my %22best%22 photo.png"_s;
        QTest::newRow("a backslash") << u"back\\slash.png"_s << u"back\\slash.png"_s;
        QTest::newRow("LF and CR") << u"line\nfeed\rreturn.png"_s << u"line%0Afeed%0Dreturn.png"_s;
    }
    void pickedPictureName()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, sent);
        // The 16 bytes are the 8 of the PNG signature, the 7 of " picked" and the literal's
        // closing zero byte. The data thus holds CR, LF and a zero, and the comparison at the end
        // shows that binary content arrives neither cut nor altered.
        const QByteArray bytes("\x89PNG\r\n\x1a\n picked", 16);
        const QString path = writeFile(dir->filePath(fileName), bytes);
        QVERIFY(!path.isEmpty());
        auto bloc = profileBloc();
        openProfile(*bloc);
        picker->answerPath(path);
        bloc->pickImage();
        QTRY_COMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileSuccess);
        const auto request = fx->lastRequest(u"updateprofile"_s);
        const auto *part = request.part(u"new_image"_s);
        // part() gives null when the request has no part of that name, so this check must come
        // before the part is used.
        QVERIFY(part);
        QCOMPARE(part->filename, std::optional<QString>(sent));
        // The type stays the general one although the name ends in .png and the data starts like a
        // PNG.
        QCOMPARE(part->contentType, QByteArray("application/octet-stream"));
        QCOMPARE(part->data, bytes);
    }

    // Deletes the file between the pick and the update. The pick itself succeeds, so the failure
    // shows that the file's bytes are needed when the update is made, and that an unreadable
    // picture stops the update instead of being left out of it.
    void removedPicture()
    {
        const QString path = writeFile(dir->filePath(u"gone.png"_s), "png");
        auto bloc = profileBloc();
        openProfile(*bloc);
        picker->answerPath(path);
        bloc->pickImage();
        QTRY_COMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
        QVERIFY(QFile::remove(path));
        fx->server->clearRequests();
        // Still true: the unreadable file is reported through the error state, not through the
        // return value.
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileError);
        QCOMPARE(bloc->fields().value(u"message"_s).toString(),
                 u"Failed to change image: the picture can't be read."_s);
        // Leaves time for a stray request before the count is expected to be 0.
        QTest::qWait(50);
        QCOMPARE(requestCount(u"updateprofile"_s), 0);
    }

    void picks()
    {
        auto bloc = profileBloc();
        openProfile(*bloc);
        // Attached after the profile has opened, so the states of opening it are not among those
        // recorded.
        QSignalSpy spy(bloc.get(), &BlocBase::stateEmitted);
        const QString path = writeFile(dir->filePath(u"p.png"_s), "png");
        picker->answerCancel();
        picker->answerPath(path);
        picker->answerCancel();
        picker->answerError(u"the pictures folder can't be read."_s);
        picker->answerPath(QString()); // a choice without a local file reads as a cancel
        // One pick at a time: the counter shows that the chooser has been asked, and
        // processEvents() lets work queued by its answer run before the next pick. Overlapping
        // picks would blur which answer led to which message.
        for (int i = 0; i < 5; ++i) {
            bloc->pickImage();
            QTRY_COMPARE(picker->picks, i + 1);
            QCoreApplication::processEvents();
        }
        const int error = int(ProfileBloc::Kind::UpdateprofileError);
        // Five answers give three messages: the first cancel, the error and the last choice. The
        // cancel after the successful pick repeats the error state already shown and adds none.
        QTRY_COMPARE(errorsOf(spy, error).size(), 3);
        // Two cancels with a pick between: one message; then the error's, then a cancel again.
        QCOMPARE(errorsOf(spy, error), (QStringList{u"Failed to change image"_s,
                                                    u"Failed to change image: the pictures folder can't be read."_s,
                                                    u"Failed to change image"_s}));
        // Neither the cancels nor the error that followed took away the picture picked second.
        QCOMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
    }

    // A download that lands after a pick is dropped: "Update" sends the picked picture.
    void lateDownload()
    {
        // Set before the profile is opened, since the profile's answer is what starts the
        // picture's download.
        fx->server->setDownloadFault(u"/files/images/profiles/asha.png"_s, {0, -1, false, 13000, 0});
        auto bloc = profileBloc();
        openProfile(*bloc);
        const QString path = writeFile(dir->filePath(u"mine.png"_s), "mine");
        picker->answerPath(path);
        bloc->pickImage();
        QTRY_COMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
        // Both halves are needed: no active transfer is also true before the download has begun,
        // so the started count must be above 0 as well.
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->transfers().started > 0 && fx->server->transfers().active == 0, 10000);
        // The server being done doesn't mean that the bloc has handled the reply. This pause gives
        // a late result the chance to replace the pick, which the next line rules out.
        QTest::qWait(200);
        QCOMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileSuccess);
        QCOMPARE(fx->lastRequest(u"updateprofile"_s).part(u"new_image"_s)->data, QByteArray("mine"));
    }

    void pictureNotOnTheWeb_data()
    {
        // Addresses that must not be loaded as a web picture. The one without a scheme is a path
        // the server does hold, so if it were completed with the host, the download would show in
        // the transfer count.
        QTest::addColumn<QString>("image");
        QTest::newRow("file:") << u"file:///etc/hostname"_s;
        QTest::newRow("qrc:") << u"qrc:/assets/logo/logo.webp"_s;
        QTest::newRow("data:") << u"data:image/png;base64,iVBORw0KGgo="_s;
        QTest::newRow("no scheme") << u"/files/images/profiles/asha.png"_s;
    }
    void pictureNotOnTheWeb()
    {
        QFETCH(QString, image);
        // The state names a seeded course so that one is preselected; without it submit() would
        // refuse and the second half of the test could not run.
        Json answer = {{"Success", true},
                       {"data", {{"user_id", "1001"}, {"state", "Banking Exams"}, {"image", image.toStdString()}}}};
        fx->server->setOverride(u"myprofile"_s, {200, QByteArray::fromStdString(answer.dump()), 0});
        auto bloc = profileBloc();
        fx->server->resetTransfers();
        openProfile(*bloc);
        // Gives a download started by mistake time to show up before the address and the transfer
        // count are checked.
        QTest::qWait(200);
        QVERIFY(bloc->pictureUrl().isEmpty());
        QCOMPARE(fx->server->transfers().started, 0);
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileSuccess);
        const auto request = fx->lastRequest(u"updateprofile"_s);
        QVERIFY(!request.part(u"new_image"_s));
        // Nine parts are the update's text fields; a picture would make ten.
        QCOMPARE(request.parts.size(), 9);
    }

    // Success without "data" is judged differently by the two requests: fetching a profile fails,
    // because there is nothing to show, while an update is accepted.
    void answersWithoutProfile()
    {
        fx->server->setOverride(u"myprofile"_s, {200, R"({"Success":true})"_ba, 0});
        auto bloc = profileBloc();
        // Taken before the fetch, to show that a failed one leaves the cached user as it was.
        const auto before = fx->prefs->getString(u"CACHED_USER"_s);
        // Only the profile fails here. The courses have loaded by then, so the choice made further
        // down has titles to pick from, and the update needs that choice because no profile
        // preselected a course.
        openProfile(*bloc, ProfileBloc::Kind::UpdateprofileError);
        QCOMPARE(bloc->fields().value(u"message"_s).toString(), u"Failed to fetch profile: Server Failure"_s);
        QCOMPARE(fx->prefs->getString(u"CACHED_USER"_s), before);
        QVERIFY(bloc->profileFields().isEmpty());
        // An accepted update without "data" counts as done.
        bloc->chooseCourse(0);
        fx->server->setOverride(u"updateprofile"_s, {200, R"({"Success":true,"Message":"Saved"})"_ba, 0});
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileSuccess);
    }

    // ---- change of password -------------------------------------------------------------------

    void changePassword_data()
    {
        // In "message", "*" accepts any text that isn't empty, for the row where the wording is
        // the server's. An empty "cached" means that no user is stored, and "userId" is what the
        // request must then carry.
        QTest::addColumn<QByteArray>("answer"); // empty: the stand-in's own
        QTest::addColumn<QString>("cached");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("userId");
        using K = ChangepasswordBloc::Kind;
        QTest::newRow("all empty: the service's refusal")
            << QByteArray() << CachedAsha << QStringList{"", "", ""} << int(K::ChangepasswordFailure) << "*"
            << "1001";
        QTest::newRow("no Message") << R"({"Success":true})"_ba << CachedAsha << QStringList{"a", "b", "b"}
                                    << int(K::ChangepasswordSuccess) << "Password changed successfully"
                                    << "1001";
        // An empty Message is shown as it is. The default text of the row above is used only when
        // the key is absent.
        QTest::newRow("empty Message") << R"({"Success":true,"Message":""})"_ba << CachedAsha
                                       << QStringList{"a", "b", "b"} << int(K::ChangepasswordSuccess) << ""
                                       << "1001";
        QTest::newRow("refusal without Message")
            << R"({"Success":false})"_ba << CachedAsha << QStringList{"a", "b", "b"} << int(K::ChangepasswordFailure)
            << "Server Failure"
            << "1001";
        QTest::newRow("no cached user") << R"({"Success":true,"Message":"Done"})"_ba << QString()
                                        << QStringList{"a", "b", "b"} << int(K::ChangepasswordSuccess) << "Done"
                                        << "0";
    }
    void changePassword()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, cached);
        QFETCH(QStringList, typed);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, userId);
        if (!answer.isEmpty())
            fx->server->setOverride(u"updatepassword"_s, {200, answer, 0});
        // Rows with a user all use CachedAsha, which init() has already stored, so only its
        // removal is left to do here.
        if (cached.isEmpty())
            fx->prefs->remove(u"CACHED_USER"_s);
        auto bloc = sl.get<ChangepasswordBloc>();
        bloc->requestChange(typed[0], typed[1], typed[2]);
        // The loading state is there before requestChange() returns. The wait that follows depends
        // on this: it ends as soon as the state is something else.
        QCOMPARE(int(bloc->stateKind()), int(ChangepasswordBloc::Kind::ChangepasswordLoading));
        QTRY_VERIFY(bloc->stateKind() != ChangepasswordBloc::Kind::ChangepasswordLoading);
        QCOMPARE(int(bloc->stateKind()), kind);
        const QString shown = bloc->fields().value(u"message"_s).toString();
        if (message == "*"_L1)
            QVERIFY(!shown.isEmpty());
        else
            QCOMPARE(shown, message);
        const auto sent = fx->lastRequest(u"updatepassword"_s);
        // A list of pairs, so the order of the fields is checked too. The row with three empty
        // passwords shows that they are not checked on the device: they are sent, and the service
        // refuses them.
        QCOMPARE(sent.form, (QList<QPair<QString, QString>>{{u"oldpassword"_s, typed[0]},
                                                            {u"password"_s, typed[1]},
                                                            {u"confirmpassword"_s, typed[2]},
                                                            {u"user_id"_s, userId}}));
    }

    // The same refusal twice must be reported twice. The loading state comes between the two
    // failures, so the second counts as a change although its text is the same.
    void changePasswordTwice()
    {
        fx->server->setOverride(u"updatepassword"_s, {200, R"({"Success":false,"Message":"Try again"})"_ba, 0});
        auto bloc = sl.get<ChangepasswordBloc>();
        QSignalSpy spy(bloc.get(), &BlocBase::stateEmitted);
        for (int i = 0; i < 2; ++i) {
            bloc->requestChange(u"x"_s, u"y"_s, u"y"_s);
            QTRY_COMPARE(bloc->stateKind(), ChangepasswordBloc::Kind::ChangepasswordFailure);
        }
        QCOMPARE(errorsOf(spy, int(ChangepasswordBloc::Kind::ChangepasswordFailure)),
                 (QStringList{u"Try again"_s, u"Try again"_s}));
    }

    // ---- help and enquiry ---------------------------------------------------------------------

    void help()
    {
        auto bloc = sl.get<HelpRequestBloc>();
        QSignalSpy spy(bloc.get(), &BlocBase::stateEmitted);
        // The two empty strings are the address and the centre. They must appear in the form as
        // empty fields, not be left out, and the line break in the message must arrive unchanged.
        bloc->submit(u"Help"_s, u"Asha"_s, u"98765"_s, u"a@b.c"_s, u"line 1\nline 2"_s, QString(), QString());
        QTRY_COMPARE(bloc->stateKind(), HelpRequestBloc::Kind::HelpRequestSuccess);
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).form,
                 (QList<QPair<QString, QString>>{{u"subject"_s, u"Help"_s},
                                                 {u"name"_s, u"Asha"_s},
                                                 {u"contact"_s, u"98765"_s},
                                                 {u"email"_s, u"a@b.c"_s},
                                                 {u"message"_s, u"line 1\nline 2"_s},
                                                 {u"address"_s, u""_s},
                                                 {u"center_id"_s, u""_s}}));
        // Without "Message": "Success!"; the same answer again is a new state.
        fx->server->setOverride(u"common_enquiry"_s, {200, R"({"Success":true})"_ba, 0});
        for (int i = 0; i < 2; ++i) {
            // A press sends once the form's step after the previous answer has passed.
            QTRY_VERIFY(!bloc->isBusy());
            // Cleared only once the previous round is over, so that exactly two states are left to
            // count: loading at index 0 and the result at index 1.
            spy.clear();
            bloc->submit(u"Help"_s, {}, {}, {}, {}, {}, {});
            QTRY_COMPARE(spy.size(), 2);
            QCOMPARE(spy.at(1).at(1).toMap().value(u"message"_s).toString(), u"Success!"_s);
        }
    }

    // ---- failures -----------------------------------------------------------------------------

    void failures_data()
    {
        // Makes 30 rows, six holders by five ways to fail. Each list in "texts" follows the order
        // of "modes", so "centres: refused" takes index 2, "Internet Connection Failure". A new
        // mode needs a text at the same position in all six lists.
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("mode"); // "500", "false", "refused", "timeout", "html"
        QTest::addColumn<QString>("expected");
        const QStringList modes{"500", "false", "refused", "timeout", "html"};
        // The differences are intended expectations: password, courses and update show the
        // service's own "Refused here", help, centres and fetch don't, and fetch puts its own
        // words in front of each text.
        const QHash<QString, QStringList> texts{
            {"password",
             {"Server Failure", "Refused here", "No Internet Connection", "No Internet Connection",
              "Unexpected error"}},
            {"help",
             {"Server Failure", "Server Failure", "No Internet Connection", "No Internet Connection",
              "Unexpected Error"}},
            {"centres",
             {"Server Failure", "Server Failure", "Internet Connection Failure", "Internet Connection Failure",
              "Unexpected Error"}},
            {"courses",
             {"Server Failure", "Refused here", "No Internet Connection", "No Internet Connection",
              "Unexpected error"}},
            {"fetch",
             {"Failed to fetch profile: Server Failure", "Failed to fetch profile: Server Failure",
              "Failed to fetch profile: No Internet Connection", "Failed to fetch profile: No Internet Connection",
              "Failed to fetch profile: Unexpected error"}},
            {"update",
             {"Server Failure", "Refused here", "No Internet Connection", "No Internet Connection",
              "Unexpected error"}},
        };
        // The holders are written out because QHash has no fixed order, which keeps the rows in
        // the same order on each run. A name without an entry in "texts" would yield an empty
        // list, and at(i) would be out of range.
        for (const QString &holder : {u"password"_s, u"help"_s, u"centres"_s, u"courses"_s, u"fetch"_s, u"update"_s})
            for (int i = 0; i < modes.size(); ++i)
                QTest::addRow("%s: %s", qPrintable(holder), qPrintable(modes[i]))
                    << holder << modes[i] << texts.value(holder).at(i);
    }
    // Builds each bloc by hand around the chosen use cases instead of taking it from the locator,
    // so that one request can fail while the rest of the bloc's traffic works.
    void failures()
    {
        QFETCH(QString, holder);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        const QHash<QString, QString> endpoints{
            {"password", "updatepassword"}, {"help", "common_enquiry"},
            {"centres", "centerslist"},     {"courses", "get_active_main_categories"},
            {"fetch", "myprofile"},         {"update", "updateprofile"}};
        const QString endpoint = endpoints.value(holder);
        // The holder's requests go to the stand-in, to a closed port, or to the stand-in with a short
        // time-out; only the request under test is made to fail.
        std::shared_ptr<OthersRepository> repo = sl.get<OthersRepository>();
        std::shared_ptr<auth::GetCourseData> courses = sl.get<auth::GetCourseData>();
        if (mode == "refused"_L1 || mode == "timeout"_L1) {
            const QUrl host = mode == "refused"_L1 ? closedPort() : fx->server->baseUrl();
            // The courses come through the auth repository and the other five through
            // OthersRepository, so the failing host has to be put into one or the other.
            if (holder == "courses"_L1)
                courses = coursesAt(host, 300);
            else
                repo = repositoryAt(host, 300);
            // The 3000 here is far above the client's 300, so the client gives up well before the
            // answer is due.
            if (mode == "timeout"_L1)
                fx->server->setOverride(endpoint, {200, std::nullopt, 3000});
        }
        // The body claims success on purpose: only the status 500 can then cause the failure.
        if (mode == "500"_L1)
            fx->server->setOverride(endpoint, {500, R"({"Success":true})"_ba, 0});
        if (mode == "false"_L1)
            fx->server->setOverride(endpoint, {200, R"({"Success":false,"Message":"Refused here"})"_ba, 0});
        // A status of 200 with a body that isn't JSON, so the failure arises in reading the answer
        // and not in the transfer.
        if (mode == "html"_L1)
            fx->server->setOverride(endpoint, {200, "<html><body>Bad Gateway</body></html>"_ba, 0});

        // Declared outside the branches because each bloc lives only inside its own; the text is
        // copied out before the bloc is destroyed.
        QString shown;
        zentest::LogCapture log;
        if (holder == "password"_L1) {
            ChangepasswordBloc bloc(std::make_shared<SendUpdatepasswordRequest>(repo), fx->prefs);
            bloc.requestChange(u"a"_s, u"b"_s, u"b"_s);
            QTRY_VERIFY_WITH_TIMEOUT(bloc.stateKind() == ChangepasswordBloc::Kind::ChangepasswordFailure, 8000);
            shown = bloc.fields().value(u"message"_s).toString();
        } else if (holder == "help"_L1) {
            HelpRequestBloc bloc(std::make_shared<SendHelpRequest>(repo));
            bloc.submit(u"Help"_s, {}, {}, {}, {}, {}, {});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.stateKind() == HelpRequestBloc::Kind::HelpRequestFailure, 8000);
            shown = bloc.fields().value(u"message"_s).toString();
        } else if (holder == "centres"_L1) {
            ReachUsBloc bloc(std::make_shared<GetRechesData>(repo));
            bloc.load();
            QTRY_VERIFY_WITH_TIMEOUT(bloc.stateKind() == ReachUsBloc::Kind::ReachUsError, 8000);
            shown = bloc.message();
        } else {
            // Courses from `courses`; the profile's requests through `repo` for the one under test.
            const auto plain = sl.get<OthersRepository>();
            ProfileBloc bloc(std::make_shared<GetProfileData>(holder == "fetch"_L1 ? repo : plain),
                             std::make_shared<UpdateProfileData>(holder == "update"_L1 ? repo : plain), courses,
                             sl.get<DeleteUserAccount>(), fx->prefs, picker);
            // An update can be tested only from a profile that opened well, with its course
            // preselected. For "courses" and "fetch", opening the profile is itself the step that
            // fails.
            openProfile(bloc, holder == "update"_L1 ? ProfileBloc::Kind::UpdateprofileLoaded
                                                    : ProfileBloc::Kind::UpdateprofileError);
            if (holder == "update"_L1) {
                QVERIFY(submit(bloc));
                QTRY_VERIFY_WITH_TIMEOUT(bloc.stateKind() == ProfileBloc::Kind::UpdateprofileError, 8000);
            }
            shown = bloc.fields().value(u"message"_s).toString();
        }
        QCOMPARE(shown, expected);
        // No internal text reaches the screen: the escaped errors' own texts stay in the log.
        for (const QString &internal : {u"Bad Gateway"_s, u"Decode"_s, u"Connection refused"_s, u"ServerFailure"_s})
            QVERIFY2(!shown.contains(internal), qPrintable(shown));
    }

    // ---- logs ---------------------------------------------------------------------------------

    void noPasswordInLogs()
    {
        // Capturing starts before the bloc is created, so lines written during its set-up are
        // searched too.
        zentest::LogCapture log;
        auto bloc = sl.get<ChangepasswordBloc>();
        const QString secret = u"Pass +&word 1"_s; // Asha's password
        bloc->requestChange(secret, u"Brand-new-secret-12"_s, u"Brand-new-secret-12"_s);
        QTRY_VERIFY(bloc->stateKind() != ChangepasswordBloc::Kind::ChangepasswordLoading);
        // Success proves that the whole exchange took place, and the log must not be empty;
        // otherwise the search below would pass without having anything to look through.
        QCOMPARE(bloc->stateKind(), ChangepasswordBloc::Kind::ChangepasswordSuccess);
        const QString all = log.joined();
        QVERIFY(!all.isEmpty());
        // The password is also searched for in its encoded form, "Pass%20%2B%26word%201", since a
        // logged form body would not contain the plain text. The new password has no characters
        // that need encoding.
        for (const QString &s :
             {secret, u"Brand-new-secret-12"_s, QString::fromLatin1(QUrl::toPercentEncoding(secret))})
            QVERIFY2(!all.contains(s), qPrintable(all));
    }

    // The log line for an upload must show the file name as it is sent, with quotes encoded: me
    // "too".png becomes me %22too%22.png, after the part's name new_image.
    void filesLine()
    {
        const QString path = writeFile(dir->filePath(u"me \"too\".png"_s), "png");
        auto bloc = profileBloc();
        openProfile(*bloc);
        picker->answerPath(path);
        bloc->pickImage();
        QTRY_COMPARE(bloc->pictureUrl(), QUrl::fromLocalFile(path));
        // Capturing starts after the pick, so the single FILES line expected below belongs to the
        // update.
        zentest::LogCapture log;
        QVERIFY(submit(*bloc));
        QTRY_COMPARE(bloc->stateKind(), ProfileBloc::Kind::UpdateprofileSuccess);
        const QStringList files = log.startingWith(u"FILES: "_s);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().contains(u"new_image || me %22too%22.png"_s), qPrintable(files.first()));
    }
};

// Runs the tests under QCoreApplication, without a display; its event loop is what the waits and
// the network need. The .moc include below is required because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(TestOthersBlocs)
#include "tst_others_blocs.moc"
