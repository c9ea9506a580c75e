// The HTTP transport and the request choke point against a real in-process server on 127.0.0.1:
// statuses, bad bodies, a refused connection, a hung server, replies past the bounds (too long, too
// slow, cut short), redirects, masked log lines, and a state holder that goes away while its request
// is still in flight.
#include "core/bloc/bloc.h"
#include "core/error/exceptions.h"
#include "core/network/api_request.h"
#include "core/network/http_client.h"
#include "core/network/repository_rule.h"
#include "form_decoder.h"
#include "multipart_decoder.h"
#include "support/log_capture.h"
#include "support/task_wait.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

const QByteArray OkBody = R"({"Success":true,"Message":"fine","otp":"9876"})"_ba;
const QByteArray FailBody = R"({"Success":false,"Message":"boom"})"_ba;
const QByteArray MalformedBody = R"({"Success":tru)"_ba;
// Valid JSON whose number no double holds: the parser's own error names the number it read.
const QByteArray HugeNumberBody = R"({"Success":true,"Message":"fine","price":99E777})"_ba;

// A state holder whose only handler waits for a slow request; its continuation counts per holder.
struct Fetch {
    bool operator==(const Fetch &) const = default;
};
struct Fetched {
    bool done = false;
    bool operator==(const Fetched &) const = default;
};

class SlowBloc : public BlocBase, public Bloc<SlowBloc, std::variant<Fetch>, Fetched> {
    Q_OBJECT
public:
    enum class Kind { Fetched };
    Q_ENUM(Kind)

    SlowBloc(HttpClient &http, int id) : Bloc(Fetched{}), m_id(id)
    {
        on<Fetch>([this, &http](const Fetch &) {
            await(postForm(http, u"slow"_s, Json::object(), BodyLog::None), [this](Json) {
                ++continuations[m_id];
                emitState(Fetched{true});
            });
        });
    }
    static inline int continuations[3] = {0, 0, 0};

private:
    int m_id;
};

// A peer on 127.0.0.1 that answers the way a broken or hostile server does; the request's endpoint
// names the behaviour:
//   "fits":           a whole answer, padded with blanks to 200 KiB (within the tests' bound);
//   "announced-long": announces 100 MiB, sends a little and then nothing;
//   "streamed-long":  no length, then blanks until 2 MiB, then the answer (a valid JSON text);
//   "trickle":        the answer, one byte every 100 ms;
//   "cut":            announces 200 bytes, sends the 33 of the answer and closes.
class FaultyPeer : public QObject {
public:
    static constexpr QByteArrayView Answer = R"({"Success":true,"Message":"fine"})";

    FaultyPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QUrl url() const { return QUrl(u"http://127.0.0.1:%1"_s.arg(m_server.serverPort())); }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request = QByteArray()]() mutable {
            QByteArray &got = request;
            got += socket->readAll();
            const qsizetype headEnd = got.indexOf("\r\n\r\n");
            if (headEnd < 0 || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QByteArray path = got.left(got.indexOf("\r\n")).split(' ').value(1);
            answer(socket, path.mid(path.lastIndexOf('/') + 1));
        });
    }

    static QByteArray head(qint64 length)
    {
        QByteArray h = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        h += length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n" : "Connection: close\r\n";
        return h + "\r\n";
    }

    void answer(QTcpSocket *socket, const QByteArray &behaviour)
    {
        if (behaviour == "fits") {
            const QByteArray body = Answer.toByteArray() + QByteArray(200 * 1024 - Answer.size(), ' ');
            socket->write(head(body.size()) + body);
        } else if (behaviour == "announced-long") {
            socket->write(head(100LL * 1024 * 1024) + QByteArray(1024, ' '));
        } else if (behaviour == "streamed-long") {
            socket->write(head(-1));
            auto *pump = new QTimer(socket);
            QObject::connect(pump, &QTimer::timeout, socket, [socket, pump, sent = qint64(0)]() mutable {
                if (sent >= 2 * 1024 * 1024) {
                    pump->stop();
                    socket->write(Answer.toByteArray());
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(QByteArray(32 * 1024, ' '));
                sent += 32 * 1024;
            });
            pump->start(2);
        } else if (behaviour == "trickle") {
            socket->write(head(Answer.size()));
            auto *drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, next = qsizetype(0)]() mutable {
                socket->write(Answer.sliced(next++, 1).toByteArray());
                if (next == Answer.size())
                    drip->stop();
            });
            drip->start(100);
        } else if (behaviour == "cut") {
            socket->write(head(200) + Answer.toByteArray());
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
};

} // namespace

class TestCoreHttp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void apiUrlUnderHost_data();
    void apiUrlUnderHost();

    void requests_data();
    void requests();
    void noServiceHost();
    void replyLimits_data();
    void replyLimits();
    void redirects_data();
    void redirects();

    void bodyReachesServer();
    void logLinesMaskSecrets();
    void bodyLogModes_data();
    void bodyLogModes();
    void maskedReplyText_data();
    void maskedReplyText();
    void maskedBodyText_data();
    void maskedBodyText();

    void multipartFileName_data();
    void multipartFileName();
    void multipartParts_data();
    void multipartParts();
    void unreadableFileSendsNothing_data();
    void unreadableFileSendsNothing();

    void lateResultDropped_data();
    void lateResultDropped();

private:
    QUrl hostUrl() const { return QUrl(u"http://127.0.0.1:%1"_s.arg(m_port)); }

    QHttpServer *m_server = nullptr;
    quint16 m_port = 0;
    quint16 m_closedPort = 0;
    QByteArray m_lastBody;
    QByteArray m_lastContentType;
    int m_okRequests = 0;
    int m_slowAnswered = 0;
    // Requests to "hang" are never answered; their responders are kept until the test ends.
    std::vector<std::unique_ptr<QHttpServerResponder>> m_hung;
    // "moved" answers with this status and Location; "elsewhere" is another server on another port.
    QHttpServerResponse::StatusCode m_redirectStatus = QHttpServerResponse::StatusCode::TemporaryRedirect;
    QByteArray m_location;
    QHttpServer *m_elsewhere = nullptr;
    quint16 m_elsewherePort = 0;
    QByteArray m_elsewhereBody;
    int m_elsewhereRequests = 0;
    std::unique_ptr<FaultyPeer> m_faulty;
};

void TestCoreHttp::initTestCase()
{
    m_server = new QHttpServer(this);
    auto reply = [this](QByteArray body, QHttpServerResponse::StatusCode status) {
        return [this, body, status](const QHttpServerRequest &req) {
            m_lastBody = req.body();
            m_lastContentType = req.value("Content-Type");
            ++m_okRequests;
            return QHttpServerResponse("application/json"_ba, body, status);
        };
    };
    using S = QHttpServerResponse::StatusCode;
    m_server->route(u"/v_123_new_api/ok"_s, reply(OkBody, S::Ok));
    m_server->route(u"/v_123_new_api/fail"_s, reply(FailBody, S::InternalServerError));
    m_server->route(u"/v_123_new_api/created"_s, reply(OkBody, S::Created));
    m_server->route(u"/v_123_new_api/malformed"_s, reply(MalformedBody, S::Ok));
    m_server->route(u"/v_123_new_api/empty"_s, reply(QByteArray(), S::Ok));
    m_server->route(u"/v_123_new_api/huge"_s, reply(HugeNumberBody, S::Ok));
    m_server->route(u"/v_123_new_api/hang"_s, [this](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        m_hung.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
    });
    m_server->route(u"/v_123_new_api/slow"_s, [this](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QTimer::singleShot(500, m_server, [this, held] {
            held->write(R"({"Success":true})"_ba, "application/json"_ba);
            ++m_slowAnswered;
        });
    });
    m_server->route(u"/v_123_new_api/moved"_s, [this](const QHttpServerRequest &) {
        QHttpServerResponse moved(m_redirectStatus);
        moved.addHeader("Location", m_location);
        return moved;
    });
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    QVERIFY(m_port != 0);

    m_elsewhere = new QHttpServer(this);
    m_elsewhere->route(u"/v_123_new_api/ok"_s, [this](const QHttpServerRequest &req) {
        ++m_elsewhereRequests;
        m_elsewhereBody = req.body();
        return QHttpServerResponse("application/json"_ba, R"({"Success":true,"Message":"elsewhere"})"_ba);
    });
    m_elsewherePort = m_elsewhere->listen(QHostAddress::LocalHost, 0);
    QVERIFY(m_elsewherePort != 0);
    m_faulty = std::make_unique<FaultyPeer>();

    // A port that was just free: nothing listens there, so connecting is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    m_closedPort = probe.serverPort();
    probe.close();
}

void TestCoreHttp::cleanupTestCase()
{
    m_faulty.reset();
    // Drop the unanswered responders while their server still exists.
    m_hung.clear();
    delete m_server;
    m_server = nullptr;
}

void TestCoreHttp::apiUrlUnderHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");

    QTest::newRow("host only") << "https://api.example"
                               << "https://api.example/v_123_new_api/login";
    QTest::newRow("trailing slash") << "https://api.example/"
                                    << "https://api.example/v_123_new_api/login";
    QTest::newRow("loopback with port and base path") << "http://127.0.0.1:8080/base/"
                                                      << "http://127.0.0.1:8080/base/v_123_new_api/login";
}

void TestCoreHttp::apiUrlUnderHost()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    const QtHttpClient client{QUrl(host)};
    QCOMPARE(apiUrl(client, u"login"_s).toString(), url);
}

void TestCoreHttp::requests_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("transport"); // "<status> <body>" or the NetworkException kind
    QTest::addColumn<QString>("api");       // what postForm gives

    QTest::newRow("200") << "ok" << false << 5000 << u"200 "_s + QString::fromUtf8(OkBody) << "object fine";
    QTest::newRow("500") << "fail" << false << 5000 << u"500 "_s + QString::fromUtf8(FailBody)
                         << "ServerException: Server Failure";
    QTest::newRow("201 is not 200") << "created" << false << 5000 << u"201 "_s + QString::fromUtf8(OkBody)
                                    << "ServerException: Server Failure";
    QTest::newRow("malformed body") << "malformed" << false << 5000 << u"200 "_s + QString::fromUtf8(MalformedBody)
                                    << "JsonDecodeError";
    QTest::newRow("empty body") << "empty" << false << 5000 << "200 "
                                << "JsonDecodeError";
    QTest::newRow("a number beyond a double")
        << "huge" << false << 5000 << u"200 "_s + QString::fromUtf8(HugeNumberBody) << "JsonDecodeError";
    QTest::newRow("connection refused") << "ok" << true << 5000 << "Connection"
                                        << "NetworkException: Connection";
    QTest::newRow("hung server") << "hang" << false << 300 << "Timeout"
                                 << "NetworkException: Timeout";
}

static QString kindName(NetworkException::Kind k)
{
    switch (k) {
    case NetworkException::Kind::Connection:
        return u"Connection"_s;
    case NetworkException::Kind::Timeout:
        return u"Timeout"_s;
    case NetworkException::Kind::Other:
        return u"Other"_s;
    }
    return {};
}

void TestCoreHttp::requests()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, closedPort);
    QFETCH(int, timeoutMs);
    QFETCH(QString, transport);
    QFETCH(QString, api);

    const QUrl host = closedPort ? QUrl(u"http://127.0.0.1:%1"_s.arg(m_closedPort)) : hostUrl();
    QtHttpClient client(host, timeoutMs);
    QElapsedTimer clock;
    clock.start();

    // The transport: any status is a response; no status is a NetworkException.
    QString gotTransport;
    try {
        const HttpResponse r = zentest::waitFor(client.postForm(apiUrl(client, endpoint), {{u"k"_s, u"v"_s}}));
        gotTransport = QString::number(r.status) + u' ' + QString::fromUtf8(r.body);
    } catch (const NetworkException &e) {
        gotTransport = kindName(e.kind());
    }
    QCOMPARE(gotTransport, transport);

    // The choke point on top of it: status rule, strict decode, errors passed on as exceptions.
    QString gotApi;
    zentest::LogCapture log;
    try {
        const Json j = zentest::waitFor(postForm(client, endpoint, JsonWriter().text("k", u"v"_s).take()));
        gotApi = u"object "_s + toQString(j.value("Message", std::string()));
    } catch (const ServerException &e) {
        gotApi = u"ServerException: "_s + e.text();
    } catch (const JsonDecodeError &) {
        gotApi = u"JsonDecodeError"_s;
    } catch (const NetworkException &e) {
        gotApi = u"NetworkException: "_s + kindName(e.kind());
    }
    QCOMPARE(gotApi, api);

    if (transport == "Timeout"_L1) {
        // Both requests ended through the client's own time-out, well before the test's.
        QVERIFY2(clock.elapsed() >= 2 * timeoutMs - 50, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
    if (gotApi == "JsonDecodeError"_L1) {
        QCOMPARE(log.startingWith(endpoint + u": "_s, QtCriticalMsg).size(), 1);
        // Where the parser stopped, never what it read there.
        QVERIFY(!log.startingWith(endpoint + u": "_s)[0].contains("99E777"_L1));
    }
}

void TestCoreHttp::noServiceHost()
{
    QtHttpClient client{QUrl()};
    QVERIFY_THROWS_EXCEPTION(NetworkException, zentest::waitFor(postForm(client, u"ok"_s, Json::object())));
}

// A reply past a bound ends as a network failure in bounded time, never as an answer: one longer than
// the bound (announced: at once; not announced: once that much has arrived), one that trickles in
// past the deadline although it is never silent for long, and one cut short of its announced length.
void TestCoreHttp::replyLimits_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("transport"); // "200" or the NetworkException kind
    QTest::addColumn<int>("withinMs");      // the transport's answer or failure comes before this
    QTest::addColumn<QString>("holder");    // what the escaped error is to a state holder

    QTest::newRow("within the bounds") << "fits"
                                       << "200" << 1000 << "";
    QTest::newRow("longer than the bound, announced") << "announced-long"
                                                      << "Other" << 500 << "unexpected";
    QTest::newRow("longer than the bound, not announced") << "streamed-long"
                                                          << "Other" << 1000 << "unexpected";
    QTest::newRow("trickling past the deadline") << "trickle"
                                                 << "Timeout" << 2500 << "internet";
    QTest::newRow("a body cut short") << "cut"
                                      << "Connection" << 1000 << "internet";
}

void TestCoreHttp::replyLimits()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, transport);
    QFETCH(int, withinMs);
    QFETCH(QString, holder);

    // Silence is allowed for 1 s (the trickle pauses 100 ms), the whole request 1.5 s, 256 KiB.
    QtHttpClient client(m_faulty->url(), QtHttpClient::Limits{1000, 1500, 256 * 1024});
    QElapsedTimer clock;
    clock.start();
    QString got;
    qsizetype bodySize = -1;
    try {
        const HttpResponse r = zentest::waitFor(client.postForm(apiUrl(client, endpoint), {{u"k"_s, u"v"_s}}));
        got = QString::number(r.status);
        bodySize = r.body.size();
    } catch (const NetworkException &e) {
        got = kindName(e.kind());
    }
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(got, transport);
    QVERIFY2(elapsed < withinMs, qPrintable(QString::number(elapsed)));
    if (transport == "Timeout"_L1)
        QVERIFY2(elapsed >= 1300, qPrintable(QString::number(elapsed))); // the deadline's end
    if (transport == "200"_L1) {
        QCOMPARE(bodySize, 200 * 1024);
        return;
    }

    // Through the choke point the failure escapes the repository as a failed request of its kind
    // (the holder's text for a lost connection, or for an unexpected error); nothing is decoded.
    zentest::LogCapture log;
    std::exception_ptr error;
    try {
        zentest::waitFor(postForm(client, endpoint, Json::object(), BodyLog::None));
    } catch (...) {
        error = std::current_exception();
    }
    QVERIFY(error);
    const EscapedError escaped = escapedFrom(error);
    QCOMPARE(escaped.isInternet() ? u"internet"_s : u"unexpected"_s, holder);
    QVERIFY(log.startingWith(u"RESPONSE: "_s).isEmpty());
    QCOMPARE(log.startingWith(u"Request to"_s, QtCriticalMsg).size(), 1);
}

// A redirect is followed only within the service's own scheme, host and port: a login answered with
// a 307 or 308 to another port sends nothing there (the body with the password least of all) and is
// a failed request, not the other host's answer; within the service the body follows.
void TestCoreHttp::redirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("location"); // {elsewhere}: another server's port, {self}: this one's
    QTest::addColumn<bool>("followed");

    const QString other = u"http://127.0.0.1:{elsewhere}/v_123_new_api/ok"_s;
    QTest::newRow("307 to another port, a login") << 307 << "form" << other << false;
    QTest::newRow("308 to another port, a login") << 308 << "form" << other << false;
    QTest::newRow("302 to another port, a GET") << 302 << "get" << other << false;
    QTest::newRow("307 to https at the same address")
        << 307 << "form" << u"https://127.0.0.1:{self}/v_123_new_api/ok"_s << false;
    QTest::newRow("307 within the service") << 307 << "form" << u"/v_123_new_api/ok"_s << true;
}

void TestCoreHttp::redirects()
{
    QFETCH(int, status);
    QFETCH(QString, method);
    QFETCH(QString, location);
    QFETCH(bool, followed);

    m_redirectStatus = static_cast<QHttpServerResponse::StatusCode>(status);
    m_location = QString(location)
                     .replace(u"{elsewhere}"_s, QString::number(m_elsewherePort))
                     .replace(u"{self}"_s, QString::number(m_port))
                     .toUtf8();
    m_elsewhereRequests = 0;
    m_lastBody.clear();
    const int okBefore = m_okRequests;
    QtHttpClient client(hostUrl(), 3000);
    const Json login = JsonWriter().text("email", u"asha@example.com"_s).text("password", u"s3cret+pw"_s).take();

    zentest::LogCapture log;
    QString got;
    try {
        const Json j = method == "get"_L1 ? zentest::waitFor(getJson(client, u"moved"_s))
                                          : zentest::waitFor(postForm(client, u"moved"_s, login));
        got = u"object "_s + toQString(j.value("Message", std::string()));
    } catch (const NetworkException &e) {
        got = u"NetworkException: "_s + kindName(e.kind()) + u": "_s + e.text();
    } catch (const ZenException &e) {
        got = u"other: "_s + e.text();
    }
    QTest::qWait(100); // a request that was sent on would have arrived by now
    QCOMPARE(m_elsewhereRequests, 0);
    QVERIFY(m_elsewhereBody.isEmpty());
    if (followed) {
        QCOMPARE(got, u"object fine"_s);
        QCOMPARE(m_okRequests, okBefore + 1);
        QVERIFY2(m_lastBody.contains("password=s3cret%2Bpw"), m_lastBody.constData());
    } else {
        QCOMPARE(got, u"NetworkException: Other: A redirect to another address was refused"_s);
        QCOMPARE(m_okRequests, okBefore);
        const QStringList lines = log.startingWith(u"Request to"_s, QtCriticalMsg);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(u"failed: \"A redirect to another address was refused\""_s), qPrintable(lines[0]));
    }
}

void TestCoreHttp::bodyReachesServer()
{
    QtHttpClient client(hostUrl());
    const Json body = JsonWriter()
                          .text("email", u"a+b@example.com"_s)
                          .text("name", u"राम & श्याम = 100%"_s)
                          .text("note", u"line one\nline two"_s)
                          .text("city", std::nullopt)
                          .take();
    zentest::waitFor(postForm(client, u"ok"_s, body));
    QCOMPARE(m_lastContentType, "application/x-www-form-urlencoded"_ba);
    const auto fields = devserver::decodeForm(m_lastBody);
    const FormFields expected{{u"email"_s, u"a+b@example.com"_s},
                              {u"name"_s, u"राम & श्याम = 100%"_s},
                              {u"note"_s, u"line one\nline two"_s},
                              {u"city"_s, u""_s}};
    QCOMPARE(fields, expected);
}

void TestCoreHttp::logLinesMaskSecrets()
{
    QtHttpClient client(hostUrl());
    const Json body = JsonWriter()
                          .text("email", u"a@b.c"_s)
                          .text("password", u"s3cret+pw"_s)
                          .text("otp", u"4321"_s)
                          .text("old_password", std::nullopt)
                          .take();
    zentest::LogCapture log;
    zentest::waitFor(postForm(client, u"ok"_s, body));

    const QStringList bodyLines = log.startingWith(u"BODY: "_s, QtDebugMsg);
    QCOMPARE(bodyLines.size(), 1);
    QCOMPARE(bodyLines.first(), u"BODY: {email: ******, password: ******, otp: ******, old_password: null}"_s);
    const QStringList replyLines = log.startingWith(u"RESPONSE: 200 || "_s, QtDebugMsg);
    QCOMPARE(replyLines.size(), 1);
    QVERIFY2(replyLines.first().contains(R"("Message":"fine")"_L1), qPrintable(replyLines.first()));
    for (const char *secret : {"s3cret", "4321", "9876", "a@b.c"})
        QVERIFY2(!log.joined().contains(QLatin1String(secret)), secret);

    // Masking is for the log only: the service gets the real values.
    const auto fields = devserver::decodeForm(m_lastBody);
    QCOMPARE(fields.value(0).second, u"a@b.c"_s);
    QCOMPARE(fields.value(1).second, u"s3cret+pw"_s);
    QCOMPARE(fields.value(2).second, u"4321"_s);
}

void TestCoreHttp::bodyLogModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QStringList>("lines"); // prefixes of the BODY/RESPONSE lines, in order

    QTest::newRow("before sending, answered")
        << int(BodyLog::BeforeSending) << false << QStringList{"BODY: ", "RESPONSE: "};
    QTest::newRow("before sending, refused") << int(BodyLog::BeforeSending) << true << QStringList{"BODY: "};
    QTest::newRow("after the answer, answered")
        << int(BodyLog::AfterAnswer) << false << QStringList{"BODY: ", "RESPONSE: "};
    QTest::newRow("after the answer, refused") << int(BodyLog::AfterAnswer) << true << QStringList{};
    QTest::newRow("no body line") << int(BodyLog::None) << false << QStringList{"RESPONSE: "};
}

void TestCoreHttp::bodyLogModes()
{
    QFETCH(int, mode);
    QFETCH(bool, closedPort);
    QFETCH(QStringList, lines);

    QtHttpClient client(closedPort ? QUrl(u"http://127.0.0.1:%1"_s.arg(m_closedPort)) : hostUrl());
    zentest::LogCapture log;
    try {
        zentest::waitFor(postForm(client, u"ok"_s, Json::object(), static_cast<BodyLog>(mode)));
    } catch (const NetworkException &) {
        QVERIFY(closedPort);
    }
    QStringList got;
    for (const auto &l : log.all())
        for (const QString &prefix : {u"BODY: "_s, u"RESPONSE: "_s})
            if (l.text.startsWith(prefix))
                got << prefix;
    QCOMPARE(got, lines);
}

void TestCoreHttp::maskedReplyText_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("logged"); // exactly: only the masked values change

    QTest::newRow("JSON, nested in a list")
        << R"({"data":[{"otp":"1234","title":"x"}]})"_ba << uR"({"data":[{"otp":"******","title":"x"}]})"_s;
    QTest::newRow("JSON, key case") << R"({"Password":"hunter2","Success":true})"_ba
                                    << uR"({"Password":"******","Success":true})"_s;
    QTest::newRow("JSON, the rest kept as sent")
        << R"({ "Message" : "caf\u00e9 \"ok\"", "n": 4.0 })"_ba << uR"({ "Message" : "caf\u00e9 \"ok\"", "n": 4.0 })"_s;
    QTest::newRow("escaped quote, cut-off JSON")
        << R"({"password":"pa\"ss12", "title": "Asha")"_ba << uR"({"password":"******", "title": "Asha")"_s;
    QTest::newRow("escapes of every kind")
        << R"({"password": "a\\\"b\u0022c\\", "ok": 1})"_ba << uR"({"password": "******", "ok": 1})"_s;
    QTest::newRow("cut inside the value")
        << R"({"Success":true,"otp":"12\"3)"_ba << uR"({"Success":true,"otp":"******)"_s;
    QTest::newRow("cut after the colon") << R"({"password":)"_ba << uR"({"password":)"_s;
    QTest::newRow("a number") << R"({"forgotten_password_code":482913,"Success":true})"_ba
                              << uR"({"forgotten_password_code":"******","Success":true})"_s;
    QTest::newRow("a number with blanks") << R"({"otp" : 556677 , "a":1})"_ba << uR"({"otp" : "******" , "a":1})"_s;
    QTest::newRow("null has nothing to hide")
        << R"({"password":null,"code":null})"_ba << uR"({"password":null,"code":null})"_s;
    QTest::newRow("an object under a masked key")
        << R"({"password":{"x":"y}"},"k":2})"_ba << uR"({"password":"******","k":2})"_s;
    QTest::newRow("a key spelt with an escape") << R"({"pass\u0077ord":"x1"})"_ba << uR"({"pass\u0077ord":"******"})"_s;
    QTest::newRow("every key of the table")
        << R"({"confirmpassword":"1","oldpassword":"2","appKey":"3","appSecret":"4","jwt_key":"5",)"
           R"("zoom_meeting_pass":"6","signature":"7","TXN_TOKEN":"8","new_password":"9","user_id":"u"})"_ba
        << uR"({"confirmpassword":"******","oldpassword":"******","appKey":"******","appSecret":"******",)"
           uR"("jwt_key":"******","zoom_meeting_pass":"******","signature":"******","TXN_TOKEN":"******",)"
           uR"("new_password":"******","user_id":"u"})"_s;
    QTest::newRow("the student's personal data")
        << R"({"userdata":[{"id":"7","email":"a@b.c","name":"Asha","phone":"9876543210","address":"1 Road",)"
           R"("city":"Pune","state":"MH","otpIsVerified":"1"}],"first_name":"Asha","last_name":"Rao",)"
           R"("contact":"9876543210","Email":"A@B.C","Success":true})"_ba
        << uR"({"userdata":[{"id":"7","email":"******","name":"******","phone":"******","address":"******",)"
           uR"("city":"******","state":"******","otpIsVerified":"1"}],"first_name":"******","last_name":"******",)"
           uR"("contact":"******","Email":"******","Success":true})"_s;
    QTest::newRow("a masked word as a value") << R"(["code","1234"])"_ba << uR"(["code","1234"])"_s;
    QTest::newRow("form, a blank in the value") << "password=my secret"_ba << u"password=******"_s;
    QTest::newRow("form, among other fields")
        << "email=a%40b.c&password=hunter2&user=x"_ba << u"email=******&password=******&user=x"_s;
    QTest::newRow("form, an encoded key") << "pass%77ord=abc&x=1"_ba << u"pass%77ord=******&x=1"_s;
    QTest::newRow("form, the value runs to the end") << "otp=12\n34 done"_ba << u"otp=******"_s;
    QTest::newRow("form, longer names are other fields")
        << "mypassword=x&passwords=y"_ba << u"mypassword=x&passwords=y"_s;
    QTest::newRow("form inside a JSON text")
        << R"({"Message":"sent otp=4321&to=x"})"_ba << uR"({"Message":"sent otp=******&to=x"})"_s;
    QTest::newRow("form inside a text, up to its end")
        << R"("code=ab\"cd" and more)"_ba << uR"("code=******" and more)"_s;
    QTest::newRow("plain text") << "<b>Error</b> code 500"_ba << u"<b>Error</b> code 500"_s;
    QTest::newRow("empty") << ""_ba << u""_s;
}

void TestCoreHttp::maskedReplyText()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, logged);
    QCOMPARE(zen::maskedReplyText(reply), logged);
}

void TestCoreHttp::maskedBodyText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged");

    QTest::newRow("login") << R"({"email":"a@b.c","password":"p \"1","platform":"windows"})"_ba
                           << u"{email: ******, password: ******, platform: windows}"_s;
    QTest::newRow("a profile update") << R"({"user_id":"7","first_name":"Asha","phone":"98","city":null})"_ba
                                      << u"{user_id: 7, first_name: ******, phone: ******, city: null}"_s;
    QTest::newRow("meeting keys, null kept") << R"({"appKey":"k","appSecret":"s","code":null,"user_id":"7"})"_ba
                                             << u"{appKey: ******, appSecret: ******, code: null, user_id: 7}"_s;
}

void TestCoreHttp::maskedBodyText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, logged);
    QCOMPARE(zen::maskedBodyText(parseJsonObject(body)), logged);
}

void TestCoreHttp::multipartFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << u"/home/asha/Pictures/me.png"_s << u"me.png"_s;
    QTest::newRow("no folder") << u"me.png"_s << u"me.png"_s;
    QTest::newRow("quotes") << uR"(/tmp/my "best" pic.png)"_s << u"my %22best%22 pic.png"_s;
    QTest::newRow("line feed and carriage return") << u"/tmp/a\nb\rc.png"_s << u"a%0Ab%0Dc.png"_s;
    QTest::newRow("backslashes are kept, also before a quote") << uR"(/tmp/C:\x\"y".png)"_s << uR"(C:\x\%22y%22.png)"_s;
    QTest::newRow("a percent sign is kept") << u"/tmp/100%22.png"_s << u"100%22.png"_s;
    QTest::newRow("semicolons, equals signs and other scripts are kept")
        << u"/tmp/a;b=c ünï 名前.png"_s << u"a;b=c ünï 名前.png"_s;
    QTest::newRow("a path ending in a slash has no name") << u"/tmp/pictures/"_s << u""_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestCoreHttp::multipartFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(zen::multipartFileName(path), name);
}

void TestCoreHttp::multipartParts_data()
{
    QTest::addColumn<QString>("fileName"); // the file's name on disk
    QTest::addColumn<QString>("sent");     // the file name the part carries
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray binary("\x89PNG\r\n\x1a\n\0\r\n--boundary-like\r\n\xff", 29);
    QTest::newRow("plain name, binary bytes") << u"me.png"_s << u"me.png"_s << binary;
    QTest::newRow("a quote") << uR"(say "cheese".png)"_s << u"say %22cheese%22.png"_s << "x"_ba;
    QTest::newRow("a backslash") << uR"(back\slash.png)"_s << uR"(back\slash.png)"_s << "y"_ba;
    QTest::newRow("line breaks") << u"two\nlines\r.png"_s << u"two%0Alines%0D.png"_s << "z"_ba;
    QTest::newRow("not ASCII") << u"फ़ोटो é.png"_s << u"फ़ोटो é.png"_s << "w"_ba;
    QTest::newRow("an empty file") << u"empty.png"_s << u"empty.png"_s << QByteArray();
}

// The body on the wire: the text parts in order, then the file part with its escaped name, its
// content type and its exact bytes; the "FILES: " line names the part as it was sent.
void TestCoreHttp::multipartParts()
{
    QFETCH(QString, fileName);
    QFETCH(QString, sent);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile file(dir.filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QtHttpClient client(hostUrl());
    zentest::LogCapture log;
    const Json fields = JsonWriter().text("user_id", u"1001"_s).text("first_name", u"A \"quoted\" name"_s).take();
    zentest::waitFor(postMultipart(client, u"ok"_s, fields,
                                   {MultipartFile{u"new_image"_s, file.fileName(), u"application/octet-stream"_s}}));

    const auto boundary = devserver::multipartBoundary(m_lastContentType);
    QVERIFY2(boundary, m_lastContentType.constData());
    const auto parts = devserver::decodeMultipart(m_lastBody, *boundary);
    QVERIFY(parts);
    QCOMPARE(parts->size(), 3);
    QCOMPARE(parts->at(0).name, u"user_id"_s);
    QCOMPARE(parts->at(0).filename, std::optional<QString>());
    QCOMPARE(parts->at(0).data, "1001"_ba);
    QCOMPARE(parts->at(1).name, u"first_name"_s);
    QCOMPARE(parts->at(1).data, "A \"quoted\" name"_ba);
    QCOMPARE(parts->at(2).name, u"new_image"_s);
    QCOMPARE(parts->at(2).filename, std::optional<QString>(sent));
    QCOMPARE(parts->at(2).contentType, "application/octet-stream"_ba);
    QCOMPARE(parts->at(2).data, bytes);

    QCOMPARE(log.startingWith(u"BODY: "_s, QtDebugMsg), QStringList{u"BODY: {user_id: 1001, first_name: ******}"_s});
    QCOMPARE(log.startingWith(u"FILES: "_s, QtDebugMsg), QStringList{u"FILES: [new_image || "_s + sent + u']'});
}

void TestCoreHttp::unreadableFileSendsNothing_data()
{
    QTest::addColumn<QString>("what");

    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no path") << "empty";
}

void TestCoreHttp::unreadableFileSendsNothing()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QString path = dir.filePath(u"gone.png"_s);
    if (what == "folder"_L1) {
        path = dir.path();
    } else if (what == "empty"_L1) {
        path.clear();
    }
    QtHttpClient client(hostUrl());
    const int before = m_okRequests;
    QVERIFY_THROWS_EXCEPTION(FileReadException,
                             zentest::waitFor(postMultipart(client, u"ok"_s, JsonWriter().text("a", u"1"_s).take(),
                                                            {MultipartFile{u"new_image"_s, path, QString()}})));
    QTest::qWait(100);
    QCOMPARE(m_okRequests, before);
}

void TestCoreHttp::lateResultDropped_data()
{
    QTest::addColumn<QString>("fate"); // what happens to the holder right after the event is sent
    QTest::addColumn<bool>("continued");

    QTest::newRow("kept") << "kept" << true;
    QTest::newRow("closed") << "closed" << false;
    QTest::newRow("deleted") << "deleted" << false;
}

void TestCoreHttp::lateResultDropped()
{
    QFETCH(QString, fate);
    QFETCH(bool, continued);

    static int nextId = 0;
    const int id = nextId++;
    QVERIFY(id < 3);
    QtHttpClient client(hostUrl());
    const int answeredBefore = m_slowAnswered;

    auto *bloc = new SlowBloc(client, id);
    QSignalSpy states(bloc, &BlocBase::stateChanged);
    bloc->add(Fetch{});
    if (fate == "closed"_L1)
        bloc->close();
    else if (fate == "deleted"_L1)
        delete std::exchange(bloc, nullptr);

    // Keep the loop running past the answer so that the reply is delivered and its task resumes.
    QTRY_COMPARE_WITH_TIMEOUT(m_slowAnswered, answeredBefore + 1, 5000);
    QTest::qWait(200);

    QCOMPARE(SlowBloc::continuations[id], continued ? 1 : 0);
    if (bloc) {
        QCOMPARE(states.size(), continued ? 1 : 0);
        QCOMPARE(bloc->state().done, continued);
        delete bloc;
    }
}

QTEST_GUILESS_MAIN(TestCoreHttp)
#include "tst_core_http.moc"
