// The free-download and alert data layers against the in-process stand-in: every operation's
// outcome for each kind of answer (status, success flag, null, HTML, mistyped fields, refused
// connection, time-out), the method and form fields on the wire, the log lines of each request, and
// the stand-in's seed as the screens will walk it.
#include "core/network/api_request.h"
#include "features/free_download/data/datasources/download_remote_datasource.h"
#include "features/free_download/data/repositories/download.repository.impl.h"
#include "features/free_download/domain/usecases/download_usecases.h"
#include "features/new_download/data/datasources/newdownload_remote_datasource.h"
#include "features/new_download/data/repositories/newdownload_repository_impl.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/result_names.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;
namespace fd = zen::free_download;
namespace nd = zen::new_download;

using zen::test::closedPort;

namespace {

// These names are the keys that endpointOf, idOf and call understand. An operation added here also
// needs an endpoint, a branch in call and, if it asks for a category, an id.
const QStringList DownloadOperations = {u"categories"_s, u"documents"_s};
const QStringList AlertOperations = {u"latest"_s, u"jobCategories"_s, u"examCategories"_s, u"instituteCategories"_s,
                                     u"jobs"_s,   u"exams"_s,         u"institutes"_s};
// The alert operations that take a category id. They differ from the other alerts in two ways
// tested below: a numeric "created_date" is refused, and the debug line for the body carries the
// URL.
const QStringList AlertLists = {u"jobs"_s, u"exams"_s, u"institutes"_s};

// Maps an operation name to the last path segment of its address, used both to place overrides and
// to check recorded requests. An unknown name yields an empty string, as QHash::value does.
QString endpointOf(const QString &op)
{
    static const QHash<QString, QString> endpoints = {
        {u"categories"_s, u"getdownloadcategory"_s},
        {u"documents"_s, u"getdownloads"_s},
        {u"latest"_s, u"getlatestalerts"_s},
        {u"jobCategories"_s, u"getjobalertcategory"_s},
        {u"examCategories"_s, u"getexamalertscategory"_s},
        {u"instituteCategories"_s, u"getinstitutealertcategory"_s},
        {u"jobs"_s, u"getjobs"_s},
        {u"exams"_s, u"getexams"_s},
        {u"institutes"_s, u"getinstitutes"_s},
    };
    return endpoints.value(op);
}

// The category each list operation asks for in these tests (seeded ones).
QString idOf(const QString &op)
{
    // Operations missing here take no category. They get an empty id, which call then ignores.
    static const QHash<QString, QString> ids = {
        {u"documents"_s, u"1"_s}, {u"jobs"_s, u"11"_s}, {u"exams"_s, u"21"_s}, {u"institutes"_s, u"31"_s}};
    return ids.value(op);
}

// "value (<n> items)", "value (no list)", "<FailureKind>: <message>", "escaped <kind>" (with the
// message for the kind Other, whose text is fixed).
template <typename T>
QString outcome(const Result<T> &r)
{
    // An absent list and an empty one stay distinct: a reply without "data" reads "value (no
    // list)", while "data":[] reads "value (0 items)".
    if (r.hasValue())
        return r.value().data ? u"value (%1 items)"_s.arg(r.value().data->size()) : u"value (no list)"_s;
    if (r.isFailure())
        return r.failure().toString() + u": "_s + r.failure().message();
    const QString kind = zen::test::escapedName(r.escaped().kind);
    if (r.escaped().kind == EscapedError::Kind::Other)
        return u"escaped "_s + kind + u": "_s + r.escaped().message;
    return u"escaped "_s + kind;
}

// Copying this struct copies only the shared pointers, so a test can start from the fixture's
// repositories and swap in others for a single row.
struct Repositories {
    std::shared_ptr<fd::DownloadRepository> downloads;
    std::shared_ptr<nd::NewDownloadRepository> alerts;
};

// Builds both repositories by hand over one shared client instead of taking them from the locator,
// for rows that need another host or a shorter time-out than the fixture gives.
Repositories repositoriesAt(const QUrl &host, int timeoutMs)
{
    auto http = std::make_shared<QtHttpClient>(host, timeoutMs);
    return {
        std::make_shared<fd::DownloadRepositoryImpl>(std::make_shared<fd::DownloadRemoteDataSourceImpl>(http)),
        std::make_shared<nd::NewDownloadRepositoryImpl>(std::make_shared<nd::NewDownloadRemoteDataSourceImpl>(http))};
}

// The operation's outcome, and (for the escaped outcome) the failure a holder would map.
struct Called {
    QString outcome;
    // Empty for a value and for an unknown operation. For any other result it is filled, whether
    // the error was a plain failure or an escaped one.
    std::optional<Failure> mapped;
};

template <typename T>
Called called(const Result<T> &r)
{
    // failureOrEscaped is reached only when there is no value. The explicit optional gives both
    // branches of the conditional a common type with nullopt.
    return {outcome(r), r.hasValue() ? std::nullopt : std::optional<Failure>(r.failureOrEscaped())};
}

// Runs one operation by name and blocks until it is done. QCoro::waitFor spins a nested event loop
// until the coroutine finishes, so the tests can read as straight sequences. The id is used only
// by documents, jobs, exams and institutes.
Called call(const Repositories &repos, const QString &op, const QString &id)
{
    if (op == "categories"_L1)
        return called(QCoro::waitFor(repos.downloads->getDownloadCategoryData()));
    if (op == "documents"_L1)
        return called(QCoro::waitFor(repos.downloads->getDownloadContentData({id})));
    if (op == "latest"_L1)
        return called(QCoro::waitFor(repos.alerts->getDownloadData()));
    if (op == "jobCategories"_L1)
        return called(QCoro::waitFor(repos.alerts->getJobCategory()));
    if (op == "examCategories"_L1)
        return called(QCoro::waitFor(repos.alerts->getExamCategory()));
    if (op == "instituteCategories"_L1)
        return called(QCoro::waitFor(repos.alerts->getInstituteCategory()));
    if (op == "jobs"_L1)
        return called(QCoro::waitFor(repos.alerts->getJobs({id})));
    if (op == "exams"_L1)
        return called(QCoro::waitFor(repos.alerts->getExams({id})));
    if (op == "institutes"_L1)
        return called(QCoro::waitFor(repos.alerts->getInstitutes({id})));
    // This text matches no expected outcome and does not start with "value", so a misspelt
    // operation fails the comparisons of the outcome and request tests.
    return {u"unknown operation "_s + op, std::nullopt};
}

// Critical messages of all categories in the order they were captured, as "category: text". The
// order matters, because downloadOutcomes compares position by position.
QStringList errorLines(const zentest::LogCapture &log)
{
    QStringList out;
    for (const zentest::LogLine &l : log.all())
        if (l.type == QtCriticalMsg)
            out << l.category + u": "_s + l.text;
    return out;
}

// The category is left out of the text here, since only one category passes the filter.
QStringList networkDebugLines(const zentest::LogCapture &log)
{
    QStringList out;
    for (const zentest::LogLine &l : log.all())
        if (l.type == QtDebugMsg && l.category == "zenvaro.network"_L1)
            out << l.text;
    return out;
}

struct Fetched {
    // Stays 0 when the reply carries no HTTP status, as after a refused connection: the missing
    // attribute converts to 0.
    int status = 0;
    QByteArray body;
};

Fetched fetch(const QUrl &url, const QByteArray &method = "GET")
{
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = method == "GET" ? nam.get(request) : nam.post(request, "id=1");
    QEventLoop loop;
    // Connecting after the request was started loses nothing, because the reply finishes through
    // the event loop, which first runs in exec below. There is no time limit here: the loop ends
    // only with the finished signal.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Status and body are copied out now, because the reply belongs to nam, which is destroyed
    // when this function returns.
    Fetched out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, and init and cleanup run around each row. The test bodies never take back an
// override, so a row relies on init for a new fixture.
class TestDownloadData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // Declared after fx so that it is also destroyed before it, the same order cleanup follows.
    Repositories repos;

private Q_SLOTS:
    void init()
    {
        // The fixture has to stand before the locator is asked for the repositories on the next
        // line.
        fx = std::make_unique<ServiceFixture>(5000);
        repos = {sl.get<fd::DownloadRepository>(), sl.get<nd::NewDownloadRepository>()};
    }
    void cleanup()
    {
        // Drops this object's hold on the repositories while the fixture still exists. The fixture
        // goes last.
        repos = {};
        fx.reset();
    }

    void downloadOutcomes_data();
    void downloadOutcomes();
    void alertOutcomes_data();
    void alertOutcomes();
    void requests_data();
    void requests();
    void logLines_data();
    void logLines();
    void locatorRows();
    void downloadSeed();
    void alertSeed();
};

// The free downloads let nothing escape: every outcome is the reply or a ServerFailure.
void TestDownloadData::downloadOutcomes_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode"); // "seed", "override", "refused" or "timeout"
    // Status and body matter only in mode "override". The other modes carry placeholders that the
    // test does not read.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("logged"); // the error lines, in order

    const QString unexpected = u"ServerFailure: Unexpected error occurred"_s;
    const QString serverFailure = u"ServerFailure: Server Failure"_s;
    const QString exception = u"zenvaro.repository: ServerException: "_s;
    // A refusal logs two lines: this one with the message as the service sent it, then the
    // exception line with the message the caller gets.
    const QString refused = u"zenvaro.repository: Server returned failure: "_s;
    // A line ending in "..." stands for every line that starts with the text before it.
    const QString request = u"zenvaro.repository: Request failed: ..."_s;
    const QString mistyped = u"zenvaro.repository: Mistyped reply: ..."_s;
    const QString undecodable = u"zenvaro.repository: Undecodable reply: ..."_s;
    const QString transport = u"zenvaro.network: Request to ..."_s;
    for (const QString &op : DownloadOperations) {
        const QByteArray name = op.toLatin1();
        // Replies that arrive but are not a JSON object are logged under their endpoint, whereas
        // failures to get a reply at all use the transport line below.
        const QString network = u"zenvaro.network: "_s + endpointOf(op) + u": ..."_s;
        // Documents are asked for category "1", taken from idOf, which holds five of them in the
        // seed.
        QTest::addRow("%s: seeded answer", name.constData())
            << op << "seed" << 200 << QByteArray() << (op == "categories"_L1 ? "value (7 items)" : "value (5 items)")
            << QStringList{};
        QTest::addRow("%s: no list", name.constData()) << op << "override" << 200 << R"({"Success":true})"_ba
                                                       << "value (no list)" << QStringList{};
        QTest::addRow("%s: empty list", name.constData())
            << op << "override" << 200 << R"({"Success":true,"data":[]})"_ba
            << "value (0 items)" << QStringList{};
        // For a status other than 200 the message in the body is not passed on: "Down for
        // maintenance" gives way to the fixed "Server Failure", and no refusal line is logged.
        QTest::addRow("%s: 500 with a message", name.constData())
            << op << "override" << 500 << R"({"Success":false,"Message":"Down for maintenance"})"_ba << serverFailure
            << QStringList{exception + u"Server Failure"_s};
        // The status decides before the flag does, so "Success":true does not rescue a 404.
        QTest::addRow("%s: 404", name.constData()) << op << "override" << 404 << R"({"Success":true})"_ba
                                                   << serverFailure << QStringList{exception + u"Server Failure"_s};
        QTest::addRow("%s: Success false with a message", name.constData())
            << op << "override" << 200 << R"({"Success":false,"Message":"No downloads today"})"_ba
            << "ServerFailure: No downloads today"
            << QStringList{refused + u"No downloads today"_s, exception + u"No downloads today"_s};
        // The two lines differ here. The refusal line shows the missing message as "null", and the
        // exception line already has the fallback "Server Failure".
        QTest::addRow("%s: Success false without a message", name.constData())
            << op << "override" << 200 << R"({"Success":false})"_ba << serverFailure
            << QStringList{refused + u"null"_s, exception + u"Server Failure"_s};
        // A missing flag counts as a refusal even though the reply has a list, and its message
        // still reaches the caller.
        QTest::addRow("%s: no Success, a message", name.constData())
            << op << "override" << 200 << R"({"data":[],"Message":"Unflagged"})"_ba
            << "ServerFailure: Unflagged" << QStringList{refused + u"Unflagged"_s, exception + u"Unflagged"_s};
        // Text is not converted to a boolean. The body is a valid JSON object, so the network
        // layer stays silent and only the repository logs.
        QTest::addRow("%s: Success as text", name.constData())
            << op << "override" << 200 << R"({"Success":"true"})"_ba << unexpected << QStringList{mistyped};
        // Type checking reaches into the elements: one numeric id fails the whole reply instead of
        // dropping that entry.
        QTest::addRow("%s: an id as a number", name.constData())
            << op << "override" << 200 << R"({"Success":true,"data":[{"id":7}]})"_ba << unexpected
            << QStringList{mistyped};
        // Valid JSON that is not an object is logged twice, first by the network layer and then by
        // the repository as mistyped. HTML takes the same path but ends as undecodable, since it
        // does not parse at all.
        QTest::addRow("%s: null", name.constData())
            << op << "override" << 200 << "null"_ba << unexpected << QStringList{network, mistyped};
        QTest::addRow("%s: a list", name.constData())
            << op << "override" << 200 << "[]"_ba << unexpected << QStringList{network, mistyped};
        QTest::addRow("%s: HTML", name.constData())
            << op << "override" << 200 << "<html><body><h1>502 Bad Gateway</h1></body></html>"_ba << unexpected
            << QStringList{network, undecodable};
        QTest::addRow("%s: refused connection", name.constData())
            << op << "refused" << 0 << QByteArray() << unexpected << QStringList{transport, request};
        QTest::addRow("%s: time-out", name.constData())
            << op << "timeout" << 200 << QByteArray() << unexpected << QStringList{transport, request};
    }
}

// Each row picks a target by its mode, makes one call under a log capture, and checks both the
// outcome and the exact sequence of error lines.
void TestDownloadData::downloadOutcomes()
{
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QStringList, logged);

    Repositories target = repos;
    if (mode == "refused"_L1)
        target = repositoriesAt(closedPort(), 3000);
    if (mode == "timeout"_L1) {
        // The client waits 300 ms while the override carries 3000, so the client gives up well
        // before an answer is due.
        target = repositoriesAt(fx->server->baseUrl(), 300);
        fx->server->setOverride(endpointOf(op), {200, std::nullopt, 3000});
    }
    if (mode == "override"_L1)
        fx->server->setOverride(endpointOf(op), {status, body, 0});

    // The capture starts after the set-up, so that the lines compared below come from the call
    // alone.
    zentest::LogCapture log;
    const Called result = call(target, op, idOf(op));
    QCOMPARE(result.outcome, expected);
    const QStringList errors = errorLines(log);
    // The sizes must match before the loop, which indexes errors by the positions of logged. On a
    // mismatch the captured lines are printed.
    QVERIFY2(errors.size() == logged.size(), qPrintable(errors.join(u'\n')));
    for (qsizetype i = 0; i < logged.size(); ++i) {
        // Chopping three characters removes the "...", so "zenvaro.repository: Mistyped reply:
        // ..." accepts any line that begins with "zenvaro.repository: Mistyped reply: ".
        if (logged[i].endsWith("..."_L1))
            QVERIFY2(errors[i].startsWith(logged[i].chopped(3)), qPrintable(errors[i] + u" / "_s + logged[i]));
        else
            QCOMPARE(errors[i], logged[i]);
    }
}

// The alerts turn only a refusal into a failure, and log none of it; every other error comes back as
// the escaped outcome, the plain "Failed to load data" for a status other than 200.
void TestDownloadData::alertOutcomes_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    // It is also empty in the "escaped Decode" rows, where the test leaves the mapping unchecked.
    QTest::addColumn<QString>("mapped"); // the failure a holder maps: "<kind>: <message>", "" for a value

    // The escaped text and the mapped one differ: "Failed to load data" is what the repository
    // reports, and a holder that maps it ends up with "Unexpected error".
    const QString loadFailed = u"escaped Other: Failed to load data"_s;
    const QString unexpectedLoad = u"UnexpectedFailure: Unexpected error"_s;
    const QString serverFailure = u"ServerFailure: Server Failure"_s;
    const QString internet = u"InternetFailure: No Internet Connection"_s;
    for (const QString &op : AlertOperations) {
        const QByteArray name = op.toLatin1();
        // The latest alerts part from the other operations in this loop at one row only, the bare
        // null.
        const bool latest = op == "latest"_L1;
        // The counts for the three lists belong to the categories in idOf: two jobs under "11",
        // one exam under "21" and one institute under "31".
        static const QHash<QString, QString> seeded = {
            {u"latest"_s, u"value (5 items)"_s},         {u"jobCategories"_s, u"value (3 items)"_s},
            {u"examCategories"_s, u"value (2 items)"_s}, {u"instituteCategories"_s, u"value (2 items)"_s},
            {u"jobs"_s, u"value (2 items)"_s},           {u"exams"_s, u"value (1 items)"_s},
            {u"institutes"_s, u"value (1 items)"_s},
        };
        QTest::addRow("%s: seeded answer", name.constData())
            << op << "seed" << 200 << QByteArray() << seeded.value(op) << "";
        QTest::addRow("%s: no list", name.constData()) << op << "override" << 200 << R"({"Success":true})"_ba
                                                       << "value (no list)"
                                                       << "";
        QTest::addRow("%s: empty list", name.constData())
            << op << "override" << 200 << R"({"Success":true,"data":[]})"_ba
            << "value (0 items)"
            << "";
        // The message in the body is ignored for a status other than 200, and the result is an
        // escaped error, where the free downloads give a ServerFailure.
        QTest::addRow("%s: 500 with a message", name.constData())
            << op << "override" << 500 << R"({"Success":false,"Message":"Down for maintenance"})"_ba << loadFailed
            << unexpectedLoad;
        QTest::addRow("%s: 404 with a message", name.constData())
            << op << "override" << 404 << R"({"Success":true,"Message":"Found"})"_ba << loadFailed << unexpectedLoad;
        // A refusal is already a failure, so the outcome and the mapped text are the same.
        QTest::addRow("%s: Success false with a message", name.constData())
            << op << "override" << 200 << R"({"Success":false,"Message":"Not now"})"_ba
            << "ServerFailure: Not now"
            << "ServerFailure: Not now";
        QTest::addRow("%s: Success false without a message", name.constData())
            << op << "override" << 200 << R"({"Success":false})"_ba << serverFailure << serverFailure;
        // The same strict typing as in the free downloads, but the decoding error escapes instead
        // of becoming a ServerFailure.
        QTest::addRow("%s: Success as text", name.constData()) << op << "override" << 200 << R"({"Success":"true"})"_ba
                                                               << "escaped Decode"
                                                               << "";
        // A bare null is an empty reply of the latest alerts (so no "Success": a refusal), and a
        // mistyped reply elsewhere.
        QTest::addRow("%s: null", name.constData())
            << op << "override" << 200 << "null"_ba << (latest ? serverFailure : u"escaped Decode"_s)
            << (latest ? serverFailure : QString());
        QTest::addRow("%s: HTML", name.constData())
            << op << "override" << 200 << "<html><body>Bad Gateway</body></html>"_ba
            << "escaped Decode"
            << "";
        // Refused connections and time-outs keep separate kinds in the outcome, yet both map to
        // the same InternetFailure.
        QTest::addRow("%s: refused connection", name.constData())
            << op << "refused" << 0 << QByteArray() << "escaped Connection" << internet;
        QTest::addRow("%s: time-out", name.constData())
            << op << "timeout" << 200 << QByteArray() << "escaped Timeout" << internet;
    }
    // A numeric "created_date" is accepted in the latest alerts only.
    QTest::newRow("latest: numeric created_date")
        << u"latest"_s << "override" << 200 << R"({"Success":true,"data":[{"created_date":1718000000},null]})"_ba
        << "value (2 items)"
        << "";
    // In the lists the same number fails the whole reply, even though it sits in a single element.
    for (const QString &op : AlertLists)
        QTest::addRow("%s: numeric created_date", qPrintable(op))
            << op << "override" << 200 << R"({"Success":true,"data":[{"created_date":1718000000}]})"_ba
            << "escaped Decode"
            << "";
    QTest::newRow("jobCategories: an id as a number")
        << u"jobCategories"_s << "override" << 200 << R"({"Success":true,"data":[{"id":11}]})"_ba
        << "escaped Decode"
        << "";
}

// Works like downloadOutcomes, with a further check of the mapped failure. The log is checked by
// count and category, as the alert rows carry no expected lines.
void TestDownloadData::alertOutcomes()
{
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, mapped);

    Repositories target = repos;
    // The outcome tells "escaped Connection" from "escaped Timeout", so the limit of 3000 ms must
    // leave room for the refusal to arrive first.
    if (mode == "refused"_L1)
        target = repositoriesAt(closedPort(), 3000);
    if (mode == "timeout"_L1) {
        target = repositoriesAt(fx->server->baseUrl(), 300);
        fx->server->setOverride(endpointOf(op), {200, std::nullopt, 3000});
    }
    if (mode == "override"_L1)
        fx->server->setOverride(endpointOf(op), {status, body, 0});

    zentest::LogCapture log;
    const Called result = call(target, op, idOf(op));
    QCOMPARE(result.outcome, expected);
    // Three cases: a value must have no mapped failure, a row with a mapped text must match it,
    // and an escaped row with an empty text is not checked. Reading result.mapped below is valid
    // because the outcome already matched a failure or an escaped error, and called fills it for
    // both.
    if (mapped.isEmpty() && !expected.startsWith("escaped"_L1))
        QVERIFY(!result.mapped);
    else if (!mapped.isEmpty())
        QCOMPARE(result.mapped->toString() + u": "_s + result.mapped->message(), mapped);
    // A value or a refusal logs no error at all; an escaped error is logged once by the repository.
    const QStringList errors = errorLines(log);
    // The repository's lines are counted apart, since the network layer may log lines of its own
    // for the same error.
    QStringList repositoryErrors;
    for (const QString &line : errors)
        if (line.startsWith("zenvaro.repository: "_L1))
            repositoryErrors << line;
    if (expected.startsWith("escaped"_L1)) {
        QCOMPARE(repositoryErrors.size(), 1);
        // Only this error has a fixed text to compare. For the other kinds the row just requires a
        // single repository line.
        if (expected == "escaped Other: Failed to load data"_L1)
            QCOMPARE(repositoryErrors[0], u"zenvaro.repository: Unexpected error: Failed to load data"_s);
    } else {
        // Here the check covers all categories, so an error line from the network layer fails the
        // row as well.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }
}

// What reaches the service: the method, the raw body and its form fields. The method the stand-in
// does not take for an endpoint answers 405 there.
void TestDownloadData::requests_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("method");
    // Empty for the GET operations and also for the latest alerts, which are a POST with no body.
    QTest::addColumn<QByteArray>("raw");

    QTest::newRow("categories: GET") << u"categories"_s << ""
                                     << "GET" << QByteArray();
    QTest::newRow("documents: POST id") << u"documents"_s << "1"
                                        << "POST"
                                        << "id=1"_ba;
    QTest::newRow("documents of a category without id") << u"documents"_s << "0"
                                                        << "POST"
                                                        << "id=0"_ba;
    QTest::newRow("latest: POST without body") << u"latest"_s << ""
                                               << "POST" << QByteArray();
    QTest::newRow("job categories: GET") << u"jobCategories"_s << ""
                                         << "GET" << QByteArray();
    QTest::newRow("exam categories: GET") << u"examCategories"_s << ""
                                          << "GET" << QByteArray();
    QTest::newRow("institute categories: GET") << u"instituteCategories"_s << ""
                                               << "GET" << QByteArray();
    QTest::newRow("jobs: POST id") << u"jobs"_s << "11"
                                   << "POST"
                                   << "id=11"_ba;
    QTest::newRow("jobs of a category without id") << u"jobs"_s << "0"
                                                   << "POST"
                                                   << "id=0"_ba;
    QTest::newRow("exams: POST id") << u"exams"_s << "21"
                                    << "POST"
                                    << "id=21"_ba;
    QTest::newRow("institutes: POST id") << u"institutes"_s << "31"
                                         << "POST"
                                         << "id=31"_ba;
}

void TestDownloadData::requests()
{
    QFETCH(QString, op);
    QFETCH(QString, id);
    QFETCH(QString, method);
    QFETCH(QByteArray, raw);

    // Starts the record afresh, so that the count of exactly one below speaks for this call alone.
    fx->server->clearRequests();
    QVERIFY(call(repos, op, id).outcome.startsWith("value"_L1));
    // Read before the probe at the end, which sends another request to the same server.
    const auto all = fx->server->requests();
    QCOMPARE(all.size(), 1);
    const auto &request = all.first();
    QCOMPARE(request.endpoint, endpointOf(op));
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, u"/v_123_new_api/"_s + endpointOf(op));
    QCOMPARE(request.body, raw);
    // Without a body there is no form to inspect, and the content type is not checked.
    if (raw.isEmpty()) {
        QVERIFY(request.form.isEmpty());
    } else {
        QCOMPARE(request.contentType, "application/x-www-form-urlencoded"_ba);
        QCOMPARE(request.form.size(), 1);
        QCOMPARE(request.form.first().first, u"id"_s);
        QCOMPARE(request.form.first().second, id);
    }

    QUrl url = fx->server->baseUrl();
    url.setPath(u"/v_123_new_api/"_s + endpointOf(op));
    QCOMPARE(fetch(url, method == "GET"_L1 ? "POST" : "GET").status, 405);
}

// Each request's debug lines, exactly; "{{base}}" stands for the host the request went to.
void TestDownloadData::logLines_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status"); // 0: a refused connection
    QTest::addColumn<QStringList>("lines");

    // The same body serves the 200 and the 500 rows, because the response line repeats the body as
    // received whatever the status.
    const QString answer = uR"({"Success":true,"data":[]})"_s;
    for (const QString &op :
         {u"categories"_s, u"latest"_s, u"jobCategories"_s, u"examCategories"_s, u"instituteCategories"_s}) {
        QTest::addRow("%s", qPrintable(op)) << op << 200 << QStringList{u"RESPONSE: 200 || "_s + answer};
        // The response is logged even though the status makes the operation fail.
        QTest::addRow("%s, 500", qPrintable(op)) << op << 500 << QStringList{u"RESPONSE: 500 || "_s + answer};
        // No reply means no response line, and these operations have no body to announce either.
        QTest::addRow("%s, refused", qPrintable(op)) << op << 0 << QStringList{};
    }
    QTest::newRow("documents") << u"documents"_s << 200
                               << QStringList{u"BODY: {id: 1}"_s, u"RESPONSE: 200 || "_s + answer};
    QTest::newRow("documents, 500") << u"documents"_s << 500
                                    << QStringList{u"BODY: {id: 1}"_s, u"RESPONSE: 500 || "_s + answer};
    // The body line remains for a refused connection, so it does not depend on a reply.
    QTest::newRow("documents, refused") << u"documents"_s << 0 << QStringList{u"BODY: {id: 1}"_s};
    for (const QString &op : AlertLists) {
        // arg fills only the numbered places and leaves "{{base}}" for the test to replace. For
        // jobs this gives "BODY: {id: 11} || URL: {{base}}/v_123_new_api/getjobs".
        const QString body = u"BODY: {id: %1} || URL: {{base}}/v_123_new_api/%2"_s.arg(idOf(op), endpointOf(op));
        QTest::addRow("%s", qPrintable(op)) << op << 200 << QStringList{body, u"RESPONSE: 200 || "_s + answer};
        QTest::addRow("%s, 500", qPrintable(op)) << op << 500 << QStringList{body, u"RESPONSE: 500 || "_s + answer};
        QTest::addRow("%s, refused", qPrintable(op)) << op << 0 << QStringList{body};
    }
}

// Compares debug lines only. The result of the call is dropped, since the outcome tests cover it.
void TestDownloadData::logLines()
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QStringList, lines);

    // Kept in a variable because the expected lines need the very address the client uses, which
    // is known only at run time.
    QUrl host = fx->server->baseUrl();
    Repositories target = repos;
    if (status == 0) {
        host = closedPort();
        target = repositoriesAt(host, 3000);
    } else {
        fx->server->setOverride(endpointOf(op), {status, R"({"Success":true,"data":[]})"_ba, 0});
    }
    // The template goes on with "/v_123_new_api/", so the host has to print without a trailing
    // slash.
    for (QString &line : lines)
        line.replace(u"{{base}}"_s, host.toString());
    zentest::LogCapture log;
    call(target, op, idOf(op));
    QCOMPARE(networkDebugLines(log), lines);
}

// Checks the wiring of the service locator: repeated lookups give the same object, the interfaces
// resolve to the real implementations, and the use cases share one repository per feature. The use
// cases are then run once each.
void TestDownloadData::locatorRows()
{
    const auto downloads = sl.get<fd::DownloadRepository>();
    QCOMPARE(sl.get<fd::DownloadRepository>(), downloads);
    QCOMPARE(sl.get<fd::GetDownloadCategoryData>(), sl.get<fd::GetDownloadCategoryData>());
    QCOMPARE(sl.get<fd::GetDownloadCategoryData>()->repository(), downloads);
    QCOMPARE(sl.get<fd::GetDownloadContentData>()->repository(), downloads);
    // The lookup returns the interface type, so the cast is what proves which class stands behind
    // it.
    QVERIFY(std::dynamic_pointer_cast<fd::DownloadRepositoryImpl>(downloads));
    QVERIFY(std::dynamic_pointer_cast<fd::DownloadRemoteDataSourceImpl>(sl.get<fd::DownloadRemoteDataSource>()));

    const auto alerts = sl.get<nd::NewDownloadRepository>();
    QCOMPARE(sl.get<nd::NewDownloadRepository>(), alerts);
    QVERIFY(std::dynamic_pointer_cast<nd::NewDownloadRepositoryImpl>(alerts));
    QVERIFY(std::dynamic_pointer_cast<nd::NewDownloadRemoteDataSourceImpl>(sl.get<nd::NewDownloadRemoteDataSource>()));
    QCOMPARE(sl.get<nd::GetNewDownloadData>(), sl.get<nd::GetNewDownloadData>());
    QCOMPARE(sl.get<nd::GetNewDownloadData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetJobCategoryData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetExamCategoryData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetInstituteCategoryData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetJobsData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetExamsData>()->repository(), alerts);
    QCOMPARE(sl.get<nd::GetInstitutesData>()->repository(), alerts);

    // Each use case forwards its own operation.
    fx->server->clearRequests();
    QCOMPARE(outcome(QCoro::waitFor(sl.get<fd::GetDownloadCategoryData>()->call(NoParams{}))), u"value (7 items)"_s);
    // The ids here differ from those in idOf, so the counts can differ too: category "2" holds two
    // documents, while "1" holds five.
    QCOMPARE(outcome(QCoro::waitFor(sl.get<fd::GetDownloadContentData>()->call({u"2"_s}))), u"value (2 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetNewDownloadData>()->call(nd::NoParams{}))), u"value (5 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetJobCategoryData>()->call(nd::NoParams{}))), u"value (3 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetExamCategoryData>()->call(nd::NoParams{}))), u"value (2 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetInstituteCategoryData>()->call(nd::NoParams{}))),
             u"value (2 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetJobsData>()->call({u"12"_s}))), u"value (1 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetExamsData>()->call({u"22"_s}))), u"value (2 items)"_s);
    QCOMPARE(outcome(QCoro::waitFor(sl.get<nd::GetInstitutesData>()->call({u"32"_s}))), u"value (1 items)"_s);
    // The counts alone cannot tell all use cases apart, as exam and institute categories both give
    // two items. The recorded endpoints, in call order, settle which operation ran.
    QStringList endpoints;
    for (const auto &r : fx->server->requests())
        endpoints << r.endpoint;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(endpoints, (QStringList{u"getdownloadcategory"_s, u"getdownloads"_s, u"getlatestalerts"_s,
                                     u"getjobalertcategory"_s, u"getexamalertscategory"_s,
                                     u"getinstitutealertcategory"_s, u"getjobs"_s, u"getexams"_s, u"getinstitutes"_s}));
}

// The seeded free downloads, walked as the screens walk them: seven categories (the last without an
// id, so asked for as "0"), each with documents whose PDF the stand-in serves, and in the first one
// the documents without a usable address.
void TestDownloadData::downloadSeed()
{
    const auto categories = QCoro::waitFor(repos.downloads->getDownloadCategoryData());
    QVERIFY(categories.hasValue());
    // A reference into categories, which therefore has to stay alive for the whole walk.
    const auto &list = *categories.value().data;
    QCOMPARE(list.size(), 7);
    QStringList withoutId;
    for (const auto &category : list) {
        QVERIFY(category.title && !category.title->isEmpty());
        if (!category.id)
            withoutId << *category.title;
        // A category without a picture would ask for an empty URL, get no HTTP status, and fail
        // the comparison with 200.
        const Fetched picture = fetch(QUrl(category.image.value_or(QString())));
        QCOMPARE(picture.status, 200);
        // These are the first four bytes of the PNG signature. The hex escape ends at "P", which
        // is not a hex digit.
        QVERIFY(picture.body.startsWith("\x89PNG"));
    }
    QCOMPARE(withoutId, QStringList{u"Current Affairs"_s});
    QVERIFY(!list.last().id);

    int served = 0;
    QStringList unusable;
    for (const auto &category : list) {
        // A category without an id is asked for as "0", so "Current Affairs" is part of the walk
        // too.
        const auto documents = QCoro::waitFor(repos.downloads->getDownloadContentData({category.id.value_or(u"0"_s)}));
        QVERIFY2(documents.hasValue(), qPrintable(outcome(documents)));
        bool pdf = false;
        for (const auto &document : *documents.value().data) {
            // The marker keeps a missing field apart from an empty one, and both turn up in the
            // expected list below.
            const QString dfile = document.dfile.value_or(u"<absent>"_s);
            if (!dfile.startsWith(fx->server->baseUrl().toString())) {
                unusable << dfile;
                continue;
            }
            const Fetched file = fetch(QUrl(dfile));
            QCOMPARE(file.status, 200);
            QVERIFY2(file.body.startsWith("%PDF-"), qPrintable(dfile));
            pdf = true;
            ++served;
        }
        // Each category must offer at least one PDF that opens, even if other documents in it have
        // no usable address.
        QVERIFY2(pdf, qPrintable(category.title.value_or(QString())));
    }
    // The order is that of the walk, so reordering the seeded documents or categories can break
    // this comparison.
    QCOMPARE(unusable, (QStringList{u""_s, u"<absent>"_s, u"banking_glossary.pdf"_s}));
    QVERIFY(served >= 7);

    QCOMPARE(outcome(QCoro::waitFor(repos.downloads->getDownloadContentData({u"99"_s}))),
             u"ServerFailure: No downloads found for this category"_s);
}

// The seeded alerts: the latest ones with a null element, a numeric date and one without a picture;
// the categories of each kind (one job category without an id) and the alerts of each category.
void TestDownloadData::alertSeed()
{
    const auto latest = QCoro::waitFor(repos.alerts->getDownloadData());
    QVERIFY(latest.hasValue());
    const auto &items = *latest.value().data;
    QCOMPARE(items.size(), 5);
    // The null element keeps its place in the list and reads as a default-constructed entry, so
    // positions still match the reply.
    QCOMPARE(items[1], nd::NewDownLoadData{});
    int numericDates = 0, withoutPicture = 0;
    for (const auto &item : items) {
        // The date is still a JSON value at this point, which is how a numeric one can be told
        // from text.
        numericDates += item.createdDate.is_number() ? 1 : 0;
        // Requiring an id leaves out the entry made from the null element, which has no picture
        // either and would raise the count to two.
        if (item.id && !item.image)
            ++withoutPicture;
        if (item.image)
            QCOMPARE(fetch(QUrl(*item.image)).status, 200);
    }
    QCOMPARE(numericDates, 1);
    QCOMPARE(withoutPicture, 1);

    // Pairs each category operation with the one that lists its alerts. The chains of conditions
    // below treat any name they do not test for as institutes.
    const QList<std::pair<QString, QString>> kinds = {{u"jobCategories"_s, u"jobs"_s},
                                                      {u"examCategories"_s, u"exams"_s},
                                                      {u"instituteCategories"_s, u"institutes"_s}};
    int categoriesWithoutId = 0, alertsWithoutPicture = 0;
    for (const auto &[categoriesOp, alertsOp] : kinds) {
        Result<nd::AlertCategoryResponse> categories =
            categoriesOp == "jobCategories"_L1    ? QCoro::waitFor(repos.alerts->getJobCategory())
            : categoriesOp == "examCategories"_L1 ? QCoro::waitFor(repos.alerts->getExamCategory())
                                                  : QCoro::waitFor(repos.alerts->getInstituteCategory());
        QVERIFY(categories.hasValue());
        QVERIFY(categories.value().data->size() >= 2);
        for (const auto &category : *categories.value().data) {
            QVERIFY(category.title && !category.title->isEmpty());
            categoriesWithoutId += category.id ? 0 : 1;
            // As in the free downloads, a category without an id is asked for as "0".
            const QString id = category.id.value_or(u"0"_s);
            const auto alerts = alertsOp == "jobs"_L1    ? QCoro::waitFor(repos.alerts->getJobs({id}))
                                : alertsOp == "exams"_L1 ? QCoro::waitFor(repos.alerts->getExams({id}))
                                                         : QCoro::waitFor(repos.alerts->getInstitutes({id}));
            QVERIFY2(alerts.hasValue(), qPrintable(alertsOp + u" "_s + id));
            // A category with no alerts at all fails here, so a category added to the seed needs
            // at least one alert.
            QVERIFY(!alerts.value().data->isEmpty());
            for (const auto &alert : *alerts.value().data) {
                // Name, description and extension must be present in each seeded alert. Only the
                // picture may be missing, and where there is one it must load.
                QVERIFY(alert.name && alert.description && alert.extension);
                if (!alert.image)
                    ++alertsWithoutPicture;
                else
                    QCOMPARE(fetch(QUrl(*alert.image)).status, 200);
            }
        }
    }
    QCOMPARE(categoriesWithoutId, 1);
    QVERIFY(alertsWithoutPicture >= 1);
    // The categories of one kind are not those of another.
    QCOMPARE(outcome(QCoro::waitFor(repos.alerts->getExams({u"11"_s}))),
             u"ServerFailure: No alerts found for this category"_s);
}

// The guiless main creates a QCoreApplication, which is enough for the network and the event loops
// used here and needs no display. The .moc include below is required because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestDownloadData)
#include "tst_download_data.moc"
