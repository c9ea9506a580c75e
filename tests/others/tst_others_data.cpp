// The profile and support data layer against the in-process stand-in: every operation's outcome for
// each kind of answer (status, success flag, null, HTML, refused connection, time-out), the bodies on
// the wire (the form requests, the empty centre request, the multipart update with its picture), the
// log lines of each operation, no password in any of them, and a change of password that the next
// sign-in uses.
#include "core/network/api_request.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/others/data/datasources/others_remote_datasource.h"
#include "features/others/data/repositories/others_repository_impl.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "others_fixtures.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/result_names.h"
#include "support/task_wait.h"

#include <QCoroTask>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace zen::others;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

using zen::test::AshaPassword;
using zen::test::closedPort;
using zen::test::repositoryAt;

namespace {

// The names double as dispatch keys: call() compares against them and endpointOf() looks them up.
// A name added here alone gets an empty endpoint and the result "unknown operation ...", so all
// three places must change together.
const QStringList AllOperations = {u"getprofileRequest"_s, u"sendprofileupdateRequest"_s, u"updatePassword"_s,
                                   u"sendHelpRequest"_s, u"getCenterData"_s};

// Turns a repository method's name into the short endpoint name that the fixture's overrides and
// request lookups use. An unknown name gives an empty string, because QHash::value falls back to a
// default-built value.
QString endpointOf(const QString &op)
{
    static const QHash<QString, QString> endpoints = {
        {u"getprofileRequest"_s, u"myprofile"_s},   {u"sendprofileupdateRequest"_s, u"updateprofile"_s},
        {u"updatePassword"_s, u"updatepassword"_s}, {u"sendHelpRequest"_s, u"common_enquiry"_s},
        {u"getCenterData"_s, u"centerslist"_s},
    };
    return endpoints.value(op);
}

// "value", "<FailureKind>: <message>" or "escaped <kind>".
template <typename T>
QString outcome(const Result<T> &r)
{
    // The order matters: escaped() is read only once a value and a failure have been ruled out. A
    // refused update gives "ServerFailure: Not now", while a time-out gives just "escaped
    // Timeout", with no message.
    if (r.hasValue())
        return u"value"_s;
    if (r.isFailure())
        return r.failure().toString() + u": "_s + r.failure().message();
    return u"escaped "_s + zen::test::escapedName(r.escaped().kind);
}

// The bodies of the seeded student (1001) in these tests.
const MyProfileRequestModel ProfileBody{u"1001"_s};
// The values stand in the order of TextPartNames, which is how updateWithoutPicture pairs them by
// index. No picture is set, so tests that need one copy this body first.
const ProfilUpdateRequestModel UpdateBody{
    u"1001"_s,   u"Asha"_s,           u"9876543210"_s, u"Verma-Rao"_s, u"asha.verma@example.com"_s,
    u"Jaipur"_s, u"12 Civil Lines"_s, u"B.Com"_s,      u"SSC Exams"_s};
// The new password holds a space, "+", "&" and "=", the characters that would split or alter a
// form body if they went out unescaped. Both new entries are equal, so the change counts as
// confirmed.
const UpdatepasswordRequestModel PasswordBody{AshaPassword, u"N3w pass+&="_s, u"N3w pass+&="_s, u"1001"_s};
// The last two texts, address and center_id, are empty rather than unset, and formBodies expects
// them on the wire as keys without a value.
const HelpRequestModel HelpBody{
    u"Help"_s, u"Asha Verma"_s, u"9876543210"_s, u"asha.verma@example.com"_s, u"I need help"_s, u""_s, u""_s};

// Runs one operation to its end, blocking on the coroutine with QCoro::waitFor, and flattens the
// result to text. That lets one table compare five different result types. An unknown name returns
// a text that no row expects, so a mistyped row fails instead of passing unnoticed.
QString call(OthersRepository &repo, const QString &op)
{
    if (op == "getprofileRequest"_L1)
        return outcome(QCoro::waitFor(repo.getprofileRequest(ProfileBody)));
    if (op == "sendprofileupdateRequest"_L1)
        return outcome(QCoro::waitFor(repo.sendprofileupdateRequest(UpdateBody)));
    if (op == "updatePassword"_L1)
        return outcome(QCoro::waitFor(repo.updatePassword(PasswordBody)));
    if (op == "sendHelpRequest"_L1)
        return outcome(QCoro::waitFor(repo.sendHelpRequest(HelpBody)));
    if (op == "getCenterData"_L1)
        return outcome(QCoro::waitFor(repo.getCenterData()));
    return u"unknown operation "_s + op;
}

// The debug lines of the network category, each reduced to its kind.
QStringList lineKinds(const zentest::LogCapture &log)
{
    QStringList kinds;
    for (const zentest::LogLine &l : log.all()) {
        // Error lines are dropped here, so a refused connection shows only the request lines
        // written before sending; answers() checks the error lines instead.
        if (l.category != "zenvaro.network"_L1 || l.type != QtDebugMsg)
            continue;
        // BODY and FILES lines shrink to their label because logLines() compares their content
        // separately. A RESPONSE line keeps its first two space-separated words, so "RESPONSE: 200
        // ..." becomes "RESPONSE: 200". Any other line is kept whole, which is how "Profile
        // lookup" gets into the expected lists.
        if (l.text.startsWith("BODY: "_L1))
            kinds << u"BODY"_s;
        else if (l.text.startsWith("FILES: "_L1))
            kinds << u"FILES"_s;
        else if (l.text.startsWith("RESPONSE: "_L1))
            kinds << l.text.section(u' ', 0, 1);
        else
            kinds << l.text;
    }
    return kinds;
}

// Returns the full path, or an empty string when the file can't be opened. The file is opened
// without text mode, so the line-end bytes inside Picture reach the disk unchanged, and it is
// closed when the function returns.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

// A small picture's bytes: a PNG signature and a few bytes that a text reader would trip over.
const QByteArray Picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n--\"x\"\xff\xfe", 26);

// This is the wire order of the text parts. The tests compare by index, so moving a name here
// means moving its value in UpdateBody as well.
const QStringList TextPartNames = {u"user_id"_s, u"first_name"_s, u"phone"_s,         u"last_name"_s, u"email"_s,
                                   u"city"_s,    u"address"_s,    u"qualification"_s, u"course"_s};

} // namespace

// Drives the repository through a real HTTP exchange with a local server. Qt Test runs init() and
// cleanup() around every row, so an override or a changed password belongs to the fixture of that
// row, and rows may run alone or in any order.
class TestOthersData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // Shared with the service locator; cleanup() lets go of it before the fixture is destroyed.
    std::shared_ptr<OthersRepository> repo;

private Q_SLOTS:
    void init()
    {
        // The fixture has to exist before the repository is looked up in the locator on the next
        // line.
        fx = std::make_unique<ServiceFixture>(5000);
        repo = sl.get<OthersRepository>();
    }
    void cleanup()
    {
        // Released in the reverse order of init(), so that the test's own reference doesn't
        // outlive the fixture. Qt Test calls this after a failed row too.
        repo.reset();
        fx.reset();
    }

    void answers_data();
    void answers();
    void absentParts();
    void formBodies_data();
    void formBodies();
    void updateWithoutPicture();
    void updateWithPicture_data();
    void updateWithPicture();
    void unreadablePicture_data();
    void unreadablePicture();
    void logLines_data();
    void logLines();
    void passwordsNeverLogged_data();
    void passwordsNeverLogged();
    void passwordChangeThenLogin();
    void useCases();
};

// Builds eleven rows for each of the five operations and three special ones, 58 in all. The
// expected outcome and the expected error line are separate columns because the caller and the log
// are told different things about the same answer.
void TestOthersData::answers_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode"); // "seed", "override", "refused" or "timeout"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("logged"); // the start of an error line that must be there; "" for none

    // The two texts differ only in their prefix: the first is the failure handed to the caller,
    // the second the line in the log. "Server Failure" is the fallback when the answer brings no
    // message of its own.
    const QString serverFailure = u"ServerFailure: Server Failure"_s;
    const QString serverException = u"ServerException: Server Failure"_s;
    for (const QString &op : AllOperations) {
        // Kept in a named variable because the row titles take a plain char pointer, which must
        // stay valid while each row is added.
        const QByteArray name = op.toLatin1();
        QTest::addRow("%s: seeded answer", name.constData()) << op << "seed" << 200 << QByteArray() << "value"
                                                             << "";
        // The body claims success on purpose: the status decides first, so a 500 is a failure
        // whatever the flag says.
        QTest::addRow("%s: 500", name.constData())
            << op << "override" << 500 << R"({"Success":true})"_ba << serverFailure << serverException;
        // Only 200 counts as accepted, not the whole 2xx range.
        QTest::addRow("%s: 201 is not 200", name.constData())
            << op << "override" << 201 << R"({"Success":true})"_ba << serverFailure << serverException;
        QTest::addRow("%s: Success false with a message", name.constData())
            << op << "override" << 200 << R"({"Success":false,"Message":"Not now"})"_ba
            << "ServerFailure: Not now"
            << "ServerException: Not now";
        QTest::addRow("%s: Success false without a message", name.constData())
            << op << "override" << 200 << R"({"Success":false})"_ba << serverFailure << serverException;
        // A missing flag is treated like a refusal, and the message is still passed on.
        QTest::addRow("%s: no Success, a message", name.constData())
            << op << "override" << 200 << R"({"Message":"Unflagged"})"_ba
            << "ServerFailure: Unflagged"
            << "ServerException: Unflagged";
        // The text "null" is valid JSON and is read as an empty map. It therefore ends as a server
        // failure through the missing flag, not as a decoding error.
        QTest::addRow("%s: null reads as an answer without Success", name.constData())
            << op << "override" << 200 << "null"_ba << serverFailure << serverException;
        // The status is 200, so the reply gets as far as the JSON parser and fails there. The
        // error escapes as Decode instead of becoming a failure value.
        QTest::addRow("%s: HTML", name.constData())
            << op << "override" << 200 << "<html><body><h1>502 Bad Gateway</h1></body></html>"_ba
            << "escaped Decode"
            << "Undecodable reply: ";
        // This parses but has the wrong type. The caller sees the same "escaped Decode" as for
        // HTML, and only the log line tells the two cases apart.
        QTest::addRow("%s: a list instead of an object", name.constData()) << op << "override" << 200 << "[]"_ba
                                                                           << "escaped Decode"
                                                                           << "Mistyped reply: ";
        // Status and body are fillers here; answers() doesn't use them in this mode.
        QTest::addRow("%s: refused connection", name.constData())
            << op << "refused" << 0 << QByteArray() << "escaped Connection"
            << "Request failed: ";
        // The log prefix is the same as for a refused connection, so the escaped kind is what
        // separates the two.
        QTest::addRow("%s: time-out", name.constData()) << op << "timeout" << 200 << QByteArray() << "escaped Timeout"
                                                        << "Request failed: ";
    }
    // The flag is true, yet one number where a text belongs rejects the whole answer; no half-read
    // profile reaches the caller.
    QTest::newRow("getprofileRequest: a mistyped profile")
        << u"getprofileRequest"_s << "override" << 200 << R"({"Success":true,"data":{"user_id":1001}})"_ba
        << "escaped Decode"
        << "Mistyped reply: ";
    QTest::newRow("getCenterData: a mistyped centre")
        << u"getCenterData"_s << "override" << 200 << R"({"Success":true,"centerslist":[{"id":3}]})"_ba
        << "escaped Decode"
        << "Mistyped reply: ";
    // No override is involved: answers() first changes the password once, which makes the old
    // password in PasswordBody stale, and the server itself then refuses the second change.
    QTest::newRow("updatePassword: the service's refusal")
        << u"updatePassword"_s << "override-old-password" << 200 << QByteArray()
        << "ServerFailure: Old password is incorrect."
        << "ServerException: Old password is incorrect.";
}

void TestOthersData::answers()
{
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, logged);

    // The fixture's repository is the default; the refused and timeout modes swap it for one with
    // its own address or time limit.
    std::shared_ptr<OthersRepository> target = repo;
    if (mode == "refused"_L1)
        target = repositoryAt(closedPort(), 3000);
    // The limit of 300 runs out well before the reply, which the override below holds back for
    // 3000. Bringing the two numbers close together would make the row depend on the machine's
    // speed.
    if (mode == "timeout"_L1)
        target = repositoryAt(fx->server->baseUrl(), 300);
    if (mode == "override"_L1)
        fx->server->setOverride(endpointOf(op), {status, body, 0});
    if (mode == "timeout"_L1)
        fx->server->setOverride(endpointOf(op), {200, std::nullopt, 3000});
    // This first change has to succeed, otherwise the refusal that follows would prove nothing
    // about a stale password.
    if (mode == "override-old-password"_L1)
        QVERIFY(QCoro::waitFor(repo->updatePassword(PasswordBody)).hasValue()); // the old one is gone now

    // Capturing starts after the setup, so lines from the preparing password change are not
    // counted against the operation under test.
    zentest::LogCapture log;
    QCOMPARE(call(*target, op), expected);
    // The empty prefix matches any text, so this gathers the critical lines whatever they say. A
    // row without an expected line demands that there are none.
    const QStringList errors = log.startingWith(QString(), QtCriticalMsg);
    if (logged.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    else
        QVERIFY2(!log.startingWith(logged, QtCriticalMsg).isEmpty(), qPrintable(log.joined()));
}

// Accepted answers without their payload: a profile without "data", a centre list without a list.
void TestOthersData::absentParts()
{
    // The flag alone is enough for acceptance. The profile then stays unset, which differs from a
    // profile whose fields are all unset.
    fx->server->setOverride(u"myprofile"_s, {200, R"({"Success":true})"_ba, 0});
    const auto profile = QCoro::waitFor(repo->getprofileRequest(ProfileBody));
    QVERIFY(profile.hasValue());
    QVERIFY(!profile.value().data);

    fx->server->setOverride(u"centerslist"_s, {200, R"({"Success":true,"centerslist":null})"_ba, 0});
    const auto noList = QCoro::waitFor(repo->getCenterData());
    QVERIFY(noList.hasValue());
    QVERIFY(!noList.value().centerslist);

    // An empty list must stay distinguishable from an absent one: the null above gives no list,
    // while this gives a list with no items.
    fx->server->setOverride(u"centerslist"_s, {200, R"({"Success":true,"centerslist":[]})"_ba, 0});
    const auto emptyList = QCoro::waitFor(repo->getCenterData());
    QVERIFY(emptyList.hasValue());
    QCOMPARE(emptyList.value().centerslist, std::optional(QList<Centerslist>()));

    // The seeded list as read: the null item and the centre without a name are there, in order.
    fx->server->clearOverrides();
    // The overrides had to be cleared first, or this call would still get the empty list set
    // above.
    const auto seeded = QCoro::waitFor(repo->getCenterData());
    QVERIFY(seeded.hasValue());
    // With value_or an absent list turns into a failed size check instead of an access to an empty
    // optional. The size check also guards the indexes below, since QCOMPARE leaves the function
    // on a mismatch.
    const QList<Centerslist> centres = seeded.value().centerslist.value_or(QList<Centerslist>());
    QCOMPARE(centres.size(), 5);
    QCOMPARE(centres[0].centerName, std::optional(u"Jaipur"_s));
    QCOMPARE(centres[0].image, std::optional(fx->server->baseUrl().toString() + u"/files/images/centers/jaipur.png"_s));
    QVERIFY(!centres[2].centerName);
    QCOMPARE(centres[2].id, std::optional(u"3"_s));
    // The null item equals a default-built centre, so it keeps its place and later items don't
    // move up.
    QCOMPARE(centres[3], Centerslist{});
}

void TestOthersData::formBodies_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("raw");

    QTest::newRow("myprofile") << u"getprofileRequest"_s << "user_id=1001"_ba;
    // A space becomes "+", while a typed "+" becomes "%2B", so the server can tell them apart:
    // "N3w pass+&=" goes out as "N3w+pass%2B%26%3D".
    QTest::newRow("updatepassword: every character of a password as typed")
        << u"updatePassword"_s
        << "oldpassword=Pass+%2B%26word+1&password=N3w+pass%2B%26%3D&confirmpassword=N3w+pass%2B%26%3D&user_id=1001"_ba;
    // The empty address and centre are sent as bare keys, not left out, and "@" becomes "%40".
    QTest::newRow("common_enquiry")
        << u"sendHelpRequest"_s
        << "subject=Help&name=Asha+Verma&contact=9876543210&email=asha.verma%40example.com&message=I+need+help"
           "&address=&center_id="_ba;
    // The empty value also switches off the content type check in formBodies(), as there is no
    // form to describe.
    QTest::newRow("centerslist: no body at all") << u"getCenterData"_s << QByteArray();
}

void TestOthersData::formBodies()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, raw);
    // The call is checked first, so that the request read next is known to come from an accepted
    // exchange.
    QCOMPARE(call(*repo, op), u"value"_s);
    const auto request = fx->lastRequest(endpointOf(op));
    QCOMPARE(request.method, u"POST"_s);
    // Compared byte for byte, which pins the order of the keys as well as their escaping.
    QCOMPARE(request.body, raw);
    if (!raw.isEmpty())
        QCOMPARE(request.contentType, "application/x-www-form-urlencoded"_ba);
}

void TestOthersData::updateWithoutPicture()
{
    const auto result = QCoro::waitFor(repo->sendprofileupdateRequest(UpdateBody));
    QCOMPARE(outcome(result), u"value"_s);
    const auto request = fx->lastRequest(u"updateprofile"_s);
    QCOMPARE(request.method, u"POST"_s);
    // Only the start is compared, because the boundary after it is not fixed by the test.
    QVERIFY2(request.contentType.startsWith("multipart/form-data; boundary="), request.contentType.constData());
    // Exactly nine parts: without a picture no empty "new_image" part may be sent.
    QCOMPARE(request.parts.size(), 9);
    // Written out again rather than read from UpdateBody, so a value that lands in the wrong field
    // of the body is noticed.
    const QStringList values = {
        u"1001"_s,   u"Asha"_s,           u"9876543210"_s, u"Verma-Rao"_s, u"asha.verma@example.com"_s,
        u"Jaipur"_s, u"12 Civil Lines"_s, u"B.Com"_s,      u"SSC Exams"_s};
    for (qsizetype i = 0; i < 9; ++i) {
        QCOMPARE(request.parts[i].name, TextPartNames[i]);
        // A part without a file name is an ordinary form field; with one, a server would take it
        // for an upload.
        QCOMPARE(request.parts[i].filename, std::optional<QString>());
        QCOMPARE(request.parts[i].data, values[i].toUtf8());
    }
    // Without a picture the stored one stays.
    QCOMPARE(result.value().data->image,
             std::optional(fx->server->baseUrl().toString() + u"/files/images/profiles/asha.png"_s));
    QCOMPARE(result.value().data->lastName, std::optional(u"Verma-Rao"_s));
}

// The quote and the line ends would break the quoted file name in the part's header, so they are
// percent-escaped; the backslash passes unchanged. These names must be legal on the disk as well,
// so the rows need a file system that accepts them.
void TestOthersData::updateWithPicture_data()
{
    QTest::addColumn<QString>("fileName"); // on disk
    QTest::addColumn<QString>("sent");     // in the part

    QTest::newRow("a quote") << uR"(my "best" picture.png)"_s << u"my %22best%22 picture.png"_s;
    QTest::newRow("a backslash") << uR"(desk\top.png)"_s << uR"(desk\top.png)"_s;
    QTest::newRow("a line feed") << u"two\nlines.png"_s << u"two%0Alines.png"_s;
    QTest::newRow("a carriage return") << u"ret\rurn.png"_s << u"ret%0Durn.png"_s;
    QTest::newRow("plain") << u"asha-new.png"_s << u"asha-new.png"_s;
}

// The nine text parts in order, then "new_image" with the file's last path segment (escaped), the
// content type "application/octet-stream" and the exact bytes; the answer's new picture address is
// served with those bytes, and the next lookup gives the stored profile.
void TestOthersData::updateWithPicture()
{
    QFETCH(QString, fileName);
    QFETCH(QString, sent);
    QTemporaryDir dir;
    const QString path = writeFile(dir, fileName, Picture);
    QVERIFY(!path.isEmpty());
    // A copy, because UpdateBody is shared by the other tests and has no picture.
    ProfilUpdateRequestModel body = UpdateBody;
    body.picture = newImagePart(path);

    zentest::LogCapture log;
    const auto result = QCoro::waitFor(repo->sendprofileupdateRequest(body));
    QCOMPARE(outcome(result), u"value"_s);

    const auto request = fx->lastRequest(u"updateprofile"_s);
    // Nine texts and the picture, which comes last; the index 9 below relies on this count.
    QCOMPARE(request.parts.size(), 10);
    for (qsizetype i = 0; i < 9; ++i)
        QCOMPARE(request.parts[i].name, TextPartNames[i]);
    const devserver::MultipartPart &picture = request.parts[9];
    QCOMPARE(picture.name, u"new_image"_s);
    QCOMPARE(picture.filename, std::optional(sent));
    QCOMPARE(picture.contentType, "application/octet-stream"_ba);
    QCOMPARE(picture.data, Picture);
    // The log names the field and the escaped file name only, neither the folder nor the content.
    // Escaping also keeps a name with a line feed on a single log line.
    QCOMPARE(log.startingWith(u"FILES: "_s, QtDebugMsg), QStringList{u"FILES: [new_image || "_s + sent + u']'});

    // The answer points at the stored picture, which the stand-in serves.
    const std::optional<QString> image = result.value().data->image;
    QVERIFY(image);
    // The user id starts the stored name; the rest is chosen by the server, so only the prefix is
    // compared.
    QVERIFY2(image->startsWith(fx->server->baseUrl().toString() + u"/uploads/profiles/1001-"_s), qPrintable(*image));
    QVERIFY(isWebPicture(image));
    const HttpResponse served = zentest::waitFor(fx->http->get(QUrl(*image)));
    QCOMPARE(served.status, 200);
    QCOMPARE(served.body, Picture);

    const auto fetched = QCoro::waitFor(repo->getprofileRequest(ProfileBody));
    QVERIFY(fetched.hasValue());
    // The whole profile is compared, which shows that the update's answer is what was stored and
    // not just an echo of the request.
    QCOMPARE(fetched.value().data, result.value().data);
    // The text sent as "course" comes back in the profile's state field.
    QCOMPARE(fetched.value().data->state, std::optional(u"SSC Exams"_s));
}

void TestOthersData::unreadablePicture_data()
{
    QTest::addColumn<QString>("what");

    QTest::newRow("removed after it was picked") << "removed";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no path") << "empty";
}

// A picture that can't be read when the update goes out: nothing is sent, and the failure is the
// unreadable-file kind (not a server failure, not an escaped error).
void TestOthersData::unreadablePicture()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QString path = writeFile(dir, u"picked.png"_s, Picture);
    ProfilUpdateRequestModel body = UpdateBody;
    // The file exists at this point in every row. The folder row passes a path that exists but
    // can't be read as a file, and the last row passes no path at all.
    body.picture = newImagePart(what == "folder"_L1 ? dir.path() : what == "empty"_L1 ? QString() : path);
    // Removing the file after the part was built shows that the part holds a path and that the
    // content is read only on sending.
    if (what == "removed"_L1)
        QVERIFY(QFile::remove(path));

    // Cleared so that the count of zero below speaks of this update alone.
    fx->server->clearRequests();
    zentest::LogCapture log;
    const auto result = QCoro::waitFor(repo->sendprofileupdateRequest(body));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().kind(), Failure::Kind::UnreadableFile);
    QCOMPARE(result.failure().toString(), u"UnreadableFileFailure"_s);
    // This count takes the full request path, unlike setOverride(), which takes the short endpoint
    // name.
    QCOMPARE(fx->server->requestCount(u"/v_123_new_api/updateprofile"_s), 0);
    QCOMPARE(log.startingWith(u"Not sent: Cannot read "_s, QtCriticalMsg).size(), 1);
}

// Status 0 stands for a refused connection. The lists are compared in order, so they also fix that
// the request lines come before the response line.
void TestOthersData::logLines_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("myprofile") << u"getprofileRequest"_s << 200
                               << QStringList{"Profile lookup", "BODY", "RESPONSE: 200"};
    QTest::newRow("myprofile, 500") << u"getprofileRequest"_s << 500
                                    << QStringList{"Profile lookup", "BODY", "RESPONSE: 500"};
    // The FILES line is written even when there is no picture, and logLines() expects it as an
    // empty list.
    QTest::newRow("updateprofile") << u"sendprofileupdateRequest"_s << 200
                                   << QStringList{"Profile update", "BODY", "FILES", "RESPONSE: 200"};
    QTest::newRow("updateprofile, 500") << u"sendprofileupdateRequest"_s << 500
                                        << QStringList{"Profile update", "BODY", "FILES", "RESPONSE: 500"};
    // These three write no request lines, so what was typed in a password or help form isn't
    // printed before sending.
    for (const QString &op : {u"updatePassword"_s, u"sendHelpRequest"_s, u"getCenterData"_s}) {
        QTest::addRow("%s: the answer only", qPrintable(op)) << op << 200 << QStringList{"RESPONSE: 200"};
        QTest::addRow("%s, 500", qPrintable(op)) << op << 500 << QStringList{"RESPONSE: 500"};
    }
    // No answer at all: the request lines were written before sending.
    QTest::newRow("myprofile, refused") << u"getprofileRequest"_s << 0 << QStringList{"Profile lookup", "BODY"};
    QTest::newRow("updateprofile, refused")
        << u"sendprofileupdateRequest"_s << 0 << QStringList{"Profile update", "BODY", "FILES"};
    QTest::newRow("updatepassword, refused") << u"updatePassword"_s << 0 << QStringList{};
}

void TestOthersData::logLines()
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    const auto target = status == 0 ? repositoryAt(closedPort(), 3000) : repo;
    // For status 0 this override has no effect, since the target talks to a closed port.
    if (status != 200)
        fx->server->setOverride(endpointOf(op), {status, R"({"Success":false})"_ba, 0});
    zentest::LogCapture log;
    call(*target, op);
    QCOMPARE(lineKinds(log), lines);
    if (op == "getprofileRequest"_L1)
        QCOMPARE(log.startingWith(u"BODY: "_s), QStringList{u"BODY: {user_id: 1001}"_s});
    // Personal fields are masked by six asterisks whatever their length: the four letters of the
    // first name and the ten digits of the phone look alike. The user id, qualification and course
    // stay readable.
    if (op == "sendprofileupdateRequest"_L1) {
        QCOMPARE(
            log.startingWith(u"BODY: "_s),
            QStringList{u"BODY: {user_id: 1001, first_name: ******, phone: ******, last_name: ******, "
                        u"email: ******, city: ******, address: ******, qualification: B.Com, course: SSC Exams}"_s});
        QCOMPARE(log.startingWith(u"FILES: "_s), QStringList{u"FILES: []"_s});
    }
}

void TestOthersData::passwordsNeverLogged_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("answer"); // empty: the stand-in's own

    QTest::newRow("accepted") << "seed" << QByteArray();
    QTest::newRow("wrong old password") << "wrong" << QByteArray();
    QTest::newRow("not confirmed") << "unconfirmed" << QByteArray();
    // The answer repeats fixed secrets that needn't match what was sent; the test searches for all
    // of them in every row, so an echoed body is caught too.
    QTest::newRow("a 500 answer that echoes them")
        << "seed"
        << R"({"Success":false,"oldpassword":"Old-Secret-9","password":"New-Secret-9","confirmpassword":"New-Secret-9"})"_ba;
    QTest::newRow("an HTML page that echoes them")
        << "seed"
        << "<html>oldpassword=Old-Secret-9&password=New-Secret-9&confirmpassword=New-Secret-9</html>"_ba;
    QTest::newRow("refused connection") << "refused" << QByteArray();
}

void TestOthersData::passwordsNeverLogged()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, answer);
    // Only the "wrong" row sends a false old password; the others send the seeded one.
    const QString oldSecret = mode == "wrong"_L1 ? u"Old-Secret-9"_s : AshaPassword;
    const UpdatepasswordRequestModel body{oldSecret, u"New-Secret-9"_s,
                                          mode == "unconfirmed"_L1 ? u"New-Secret-8"_s : u"New-Secret-9"_s, u"1001"_s};
    // A given answer is always served with status 500, so the error path is the one that might
    // print the body.
    if (!answer.isEmpty())
        fx->server->setOverride(u"updatepassword"_s, {500, answer, 0});
    const auto target = mode == "refused"_L1 ? repositoryAt(closedPort(), 3000) : repo;

    zentest::LogCapture log;
    // The result is ignored, because a row only asks what was logged, whether or not the change
    // was accepted.
    QCoro::waitFor(target->updatePassword(body));
    // A sign-in with whichever password now holds logs no password either.
    QCoro::waitFor(sl.get<auth::LoginUser>()->call(
        auth::LoginBody{u"asha.verma@example.com"_s, u"New-Secret-9"_s, u"windows"_s, u"machine-0001"_s}));
    // Guards against an empty success: if nothing had been captured, the search below would pass
    // without testing anything.
    QVERIFY(!log.all().isEmpty());
    for (const QString &secret : {AshaPassword, u"Old-Secret-9"_s, u"New-Secret-9"_s, u"New-Secret-8"_s})
        QVERIFY2(!log.contains(secret), qPrintable(secret + u" in\n"_s + log.joined()));
}

void TestOthersData::passwordChangeThenLogin()
{
    const QString fresh = u"Fresh+Pass &9"_s; // 13 characters, "+", "&" and a space
    // Counts as signed in only when a value came back and its flag is true; an absent flag reads
    // as false.
    const auto login = [&](const QString &password) {
        const auto r = QCoro::waitFor(sl.get<auth::LoginUser>()->call(
            auth::LoginBody{u"asha.verma@example.com"_s, password, u"windows"_s, u"machine-0001"_s}));
        return r.hasValue() && r.value().success.value_or(false);
    };
    const auto change = QCoro::waitFor(
        sl.get<SendUpdatepasswordRequest>()->call(UpdatepasswordRequestModel{AshaPassword, fresh, fresh, u"1001"_s}));
    QCOMPARE(outcome(change), u"value"_s);
    QCOMPARE(change.value().message, std::optional(u"Password changed successfully"_s));
    // The new password passes through two separate requests, the change and the sign-in, so this
    // holds only if both deliver its special characters intact.
    QVERIFY(login(fresh));
    QVERIFY(!login(AshaPassword));

    // The old password no longer changes it.
    const auto again = QCoro::waitFor(
        sl.get<SendUpdatepasswordRequest>()->call(UpdatepasswordRequestModel{AshaPassword, u"x"_s, u"x"_s, u"1001"_s}));
    QCOMPARE(outcome(again), u"ServerFailure: Old password is incorrect."_s);
    // The refused change must leave the password as it was, not set it to "x".
    QVERIFY(login(fresh));
}

void TestOthersData::useCases()
{
    const auto repository = sl.get<OthersRepository>();
    // Two lookups give the same object, so the use case is shared rather than built for each
    // caller.
    QCOMPARE(sl.get<GetProfileData>(), sl.get<GetProfileData>());
    QCOMPARE(sl.get<GetProfileData>()->repository(), repository);
    QCOMPARE(sl.get<UpdateProfileData>()->repository(), repository);
    QCOMPARE(sl.get<SendUpdatepasswordRequest>()->repository(), repository);
    QCOMPARE(sl.get<SendHelpRequest>()->repository(), repository);
    QCOMPARE(sl.get<GetRechesData>()->repository(), repository);
    QCOMPARE(sl.get<UpdateProfileImage>()->repository(), repository);
    QCOMPARE(sl.get<DeleteUserAccount>()->repository(), repository);

    // The centre list's use case takes this feature's NoParams and forwards the repository's answer.
    const auto centres = QCoro::waitFor(sl.get<GetRechesData>()->call(zen::others::NoParams{}));
    QVERIFY(centres.hasValue());
    QCOMPARE(centres.value().message, std::optional(u"Centers found"_s));
    const auto help = QCoro::waitFor(sl.get<SendHelpRequest>()->call(HelpBody));
    QCOMPARE(outcome(help), u"value"_s);
    // This answer is accepted without a message, so callers need a text of their own for that
    // case.
    QCOMPARE(help.value().message, std::optional<QString>());

    // The two use cases without an endpoint send nothing.
    fx->server->clearRequests();
    // The requests were cleared just before, so the empty list at the end covers these two calls
    // alone and not the centre and help requests above.
    QCOMPARE(outcome(QCoro::waitFor(sl.get<UpdateProfileImage>()->call({}))), u"ServerFailure: Server Failure"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<DeleteUserAccount>()->call({}))), u"ServerFailure: Server Failure"_s);
    QVERIFY(fx->server->requests().isEmpty());
}

// Runs on a QCoreApplication without a window system; the event loop it provides is what the
// network calls wait on. The include below brings in the meta-object code for a class declared in
// a source file.
QTEST_GUILESS_MAIN(TestOthersData)
#include "tst_others_data.moc"
