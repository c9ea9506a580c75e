// The stand-in service, driven over real 127.0.0.1 sockets: its form reader, static files with
// ranges and path confinement, overrides, the accounts road and late answers to vanished clients.
#include "dev_server.h"
#include "form_decoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using devserver::DevServer;
using devserver::Json;
using Fields = QList<QPair<QString, QString>>;

Q_DECLARE_METATYPE(devserver::Json)

namespace nlohmann {
// Readable QCOMPARE failures for JSON values.
char *toString(const devserver::Json &value)
{
    return qstrdup(value.dump().c_str());
}
} // namespace nlohmann

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
    QNetworkReply *raw = nullptr; // for headers; valid until the next request
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

QByteArray formComponent(const QString &text)
{
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

QByteArray form(const Fields &fields)
{
    QByteArrayList parts;
    for (const auto &[key, value] : fields)
        parts << formComponent(key) + '=' + formComponent(value);
    return parts.join('&');
}

} // namespace

class TestDevServer : public QObject {
    Q_OBJECT

private:
    QNetworkAccessManager m_nam;
    std::unique_ptr<QNetworkReply> m_last;
    std::unique_ptr<DevServer> m_seeded; // the seed in the source tree
    std::unique_ptr<DevServer> m_files;  // a folder made here, for static files
    QTemporaryDir m_dir;
    QByteArray m_big;

    Answer send(const QUrl &url, const QByteArray &method = "GET", const QByteArray &body = {},
                const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request(url);
        if (method == "POST")
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        for (const auto &[key, value] : headers)
            request.setRawHeader(key, value);
        m_last.reset(m_nam.sendCustomRequest(request, method, body));
        QSignalSpy finished(m_last.get(), &QNetworkReply::finished);
        if (!finished.wait(20000))
            return {};
        return {m_last->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), m_last->readAll(), m_last.get()};
    }

    Answer api(const QString &endpoint, const Fields &fields)
    {
        return send(m_seeded->baseUrl().resolved(QUrl("/v_123_new_api/" + endpoint)), "POST", form(fields));
    }

    Answer control(const QString &action, const Json &body = nullptr)
    {
        return send(m_seeded->baseUrl().resolved(QUrl("/__control/" + action)), body.is_null() ? "GET" : "POST",
                    body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()));
    }

    // A socket of our own, opened with the given raw request: QNetworkAccessManager would normalise
    // "..", and it cannot be told to vanish half-way.
    std::unique_ptr<QTcpSocket> rawRequest(quint16 port, const QByteArray &request)
    {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = socket.get();
        connect(s, &QTcpSocket::connected, s, [s, request] { s->write(request); });
        s->connectToHost(QHostAddress::LocalHost, port);
        return socket;
    }

    int rawStatus(quint16 port, const QByteArray &target)
    {
        auto socket = rawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray got;
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
            got += socket->readAll();
            if (got.contains("\r\n"))
                loop.quit();
        });
        loop.exec();
        return got.split(' ').value(1).toInt(); // "HTTP/1.1 404 Not Found"
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        QVERIFY(root.mkpath("static/sub"));
        // Large enough that sending it outlasts the socket buffers (the vanishing-client case).
        m_big.resize(32 * 1024 * 1024);
        for (qsizetype i = 0; i < m_big.size(); ++i)
            m_big[i] = char((i * 7 + i / 4096) & 0xff);
        const auto write = [&](const QString &path, const QByteArray &data) {
            QFile f(root.filePath(path));
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write("static/big.bin", m_big));
        QVERIFY(write("static/sub/a.txt", "inside"));
        QVERIFY(write("secret.txt", "outside"));
        QVERIFY(QFile::link(root.filePath("secret.txt"), root.filePath("static/link.txt")));
        QVERIFY(QFile::link(root.path(), root.filePath("static/out")));

        m_seeded = std::make_unique<DevServer>();
        m_files = std::make_unique<DevServer>(m_dir.path());
        QVERIFY(m_seeded->listen() != 0);
        QVERIFY(m_files->listen() != 0);
        QVERIFY(m_seeded->state()["users"].size() >= 3);
    }

    void init() { m_seeded->reset(); }

    void decodeForm_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Fields>("expected");
        QTest::newRow("plus is a space") << QByteArray("a=b+c") << Fields{{"a", "b c"}};
        QTest::newRow("encoded plus and ampersand")
            << QByteArray("password=Pass+%2B%26word+1") << Fields{{"password", "Pass +&word 1"}};
        QTest::newRow("Devanagari") << QByteArray("name=%E0%A4%A8%E0%A4%AE%E0%A4%B8%E0%A5%8D%E0%A4%A4%E0%A5%87")
                                    << Fields{{"name", QString::fromUtf8("नमस्ते")}};
        QTest::newRow("empty values keep their place")
            << QByteArray("a=&b&c=1") << Fields{{"a", ""}, {"b", ""}, {"c", "1"}};
        QTest::newRow("malformed percent kept")
            << QByteArray("x=100%&y=%zz%4") << Fields{{"x", "100%"}, {"y", "%zz%4"}};
        QTest::newRow("duplicates kept, empty pieces skipped")
            << QByteArray("k=1&&k=2") << Fields{{"k", "1"}, {"k", "2"}};
        QTest::newRow("encoded key, '=' in value") << QByteArray("a%20b=c=d") << Fields{{"a b", "c=d"}};
    }
    void decodeForm()
    {
        QFETCH(QByteArray, body);
        QFETCH(Fields, expected);
        QCOMPARE(devserver::decodeForm(body), expected);
    }

    void staticRange_data()
    {
        const qint64 n = m_big.size();
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("whole file") << QByteArray() << 200 << qint64(0) << n - 1 << QByteArray();
        QTest::newRow("range") << QByteArray("bytes=100-199") << 206 << qint64(100) << qint64(199)
                               << "bytes 100-199/" + QByteArray::number(n);
        QTest::newRow("suffix") << QByteArray("bytes=-500") << 206 << n - 500 << n - 1
                                << "bytes " + QByteArray::number(n - 500) + '-' + QByteArray::number(n - 1) + '/' +
                                       QByteArray::number(n);
        QTest::newRow("open end") << "bytes=" + QByteArray::number(n - 1000) + '-' << 206 << n - 1000 << n - 1
                                  << "bytes " + QByteArray::number(n - 1000) + '-' + QByteArray::number(n - 1) + '/' +
                                         QByteArray::number(n);
        QTest::newRow("end past the size is cut")
            << "bytes=10-" + QByteArray::number(n + 5) << 206 << qint64(10) << n - 1
            << "bytes 10-" + QByteArray::number(n - 1) + '/' + QByteArray::number(n);
        QTest::newRow("unsatisfiable") << "bytes=" + QByteArray::number(n) + '-' << 416 << qint64(0) << qint64(-1)
                                       << "bytes */" + QByteArray::number(n);
    }
    void staticRange()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QByteArray, contentRange);
        const int before = m_files->requestCount("/files/big.bin");
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!range.isEmpty())
            headers.append({"Range", range});
        const Answer a = send(m_files->baseUrl().resolved(QUrl("/files/big.bin")), "GET", {}, headers);
        QCOMPARE(a.status, status);
        QCOMPARE(a.raw->rawHeader("Content-Range"), contentRange);
        QCOMPARE(a.raw->rawHeader("Accept-Ranges"), QByteArray("bytes"));
        QCOMPARE(a.raw->rawHeader("Content-Length").toLongLong(), last - first + 1);
        QVERIFY(a.body == m_big.mid(first, last - first + 1)); // QCOMPARE would print megabytes
        QCOMPARE(m_files->requestCount("/files/big.bin"), before + 1);
    }

    void staticPathConfinement_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::newRow("plain file inside") << QByteArray("/files/sub/a.txt") << 200;
        QTest::newRow("dot-dot") << QByteArray("/files/../secret.txt") << 404;
        QTest::newRow("encoded dot-dot") << QByteArray("/files/%2e%2e/secret.txt") << 404;
        QTest::newRow("encoded slash") << QByteArray("/files/sub%2f..%2f..%2fsecret.txt") << 404;
        QTest::newRow("absolute") << QByteArray("/files//etc/passwd") << 404;
        QTest::newRow("encoded absolute") << QByteArray("/files/%2Fetc%2Fpasswd") << 404;
        QTest::newRow("symlinked file leading out") << QByteArray("/files/link.txt") << 404;
        QTest::newRow("symlinked folder leading out") << QByteArray("/files/out/secret.txt") << 404;
        QTest::newRow("folder") << QByteArray("/files/sub") << 404;
        QTest::newRow("missing") << QByteArray("/files/none.bin") << 404;
    }
    void staticPathConfinement()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QCOMPARE(rawStatus(m_files->baseUrl().port(), target), status);
    }

    void override_data()
    {
        QTest::addColumn<Json>("override");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bodyPart"); // expected somewhere in the body
        QTest::addColumn<int>("minMs");
        QTest::newRow("status only keeps the body") << Json{{"endpoint", "get_active_main_categories"}, {"status", 500}}
                                                    << 500 << QByteArray("Banking Exams") << 0;
        QTest::newRow("raw body") << Json{{"endpoint", "get_active_main_categories"}, {"body", "<html>oops"}} << 200
                                  << QByteArray("<html>oops") << 0;
        QTest::newRow("delay") << Json{{"endpoint", "get_active_main_categories"}, {"delay_ms", 400}} << 200
                               << QByteArray("Banking Exams") << 400;
    }
    void override()
    {
        QFETCH(Json, override);
        QFETCH(int, status);
        QFETCH(QByteArray, bodyPart);
        QFETCH(int, minMs);
        QCOMPARE(control("override", override).status, 200);
        QElapsedTimer clock;
        clock.start();
        const Answer a = api("get_active_main_categories", {});
        QCOMPARE(a.status, status);
        QVERIFY2(a.body.contains(bodyPart), a.body.constData());
        QVERIFY(clock.elapsed() >= minMs);

        QCOMPARE(control("clear-overrides", Json::object()).status, 200);
        const Answer normal = api("get_active_main_categories", {});
        QCOMPARE(normal.status, 200);
        QCOMPARE(normal.json()["data"].size(), m_seeded->state()["courses"].size());
    }

    // An override with "times" answers that many requests, then the endpoint is itself again.
    void overrideForSomeTimes()
    {
        QCOMPARE(control("override", {{"endpoint", "getactivemaincategories"}, {"status", 503}, {"times", 2}}).status,
                 200);
        QCOMPARE(api("getactivemaincategories", {{"type", "1"}}).status, 503);
        QCOMPARE(api("getactivemaincategories", {{"type", "1"}}).status, 503);
        const Answer third = api("getactivemaincategories", {{"type", "1"}});
        QCOMPARE(third.status, 200);
        QCOMPARE(third.json()["Success"], true);

        for (const Json &times : {Json(0), Json(-1), Json("2"), Json(1.5)})
            QCOMPARE(control("override", {{"endpoint", "dashboard"}, {"status", 500}, {"times", times}}).status, 400);
        QCOMPARE(api("dashboard", {{"user_id", "1001"}}).status, 200);
    }

    // The home endpoints are form POSTs only.
    void homeEndpointsArePostOnly()
    {
        for (const char *endpoint : {"dashboard", "getactivemaincategories"}) {
            const QUrl url = m_seeded->baseUrl().resolved(QUrl(QStringLiteral("/v_123_new_api/") + endpoint));
            QCOMPARE(send(url, "GET").status, 405);
        }
    }

    void unknownEndpointIs404Json()
    {
        const Answer a = api("no_such_endpoint", {});
        QCOMPARE(a.status, 404);
        QCOMPARE(a.json()["Success"], false);
    }

    void login_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("password with plus, ampersand and space") << "asha.verma@example.com"
                                                                 << "Pass +&word 1" << true;
        QTest::newRow("same password decoded wrongly") << "asha.verma@example.com"
                                                       << "Pass  &word 1" << false;
        QTest::newRow("unknown e-mail") << "nobody@example.com"
                                        << "Pass +&word 1" << false;
    }
    void login()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        const Answer a = api("new_user_login",
                             {{"email", email}, {"password", password}, {"platform", "windows"}, {"device_id", "d1"}});
        QCOMPARE(a.status, 200);
        QCOMPARE(m_seeded->requests().last().value("password"), password);
        const Json reply = a.json();
        QCOMPARE(reply["Success"], accepted);
        if (!accepted) {
            QCOMPARE(reply["Message"], "<p>Invalid email or password.</p>");
            return;
        }
        const Json &user = reply["userdata"].at(0);
        QStringList keys;
        for (const auto &[key, value] : user.items()) {
            keys << QString::fromStdString(key);
            QVERIFY2(value.is_string() || value.is_null(), key.c_str());
        }
        QCOMPARE(keys,
                 QStringList({"id", "email", "name", "phone", "address", "image", "city", "state", "otpIsVerified"}));
        QCOMPARE(user["id"], "1001");
        QVERIFY(QString::fromStdString(user["image"]).startsWith(m_seeded->baseUrl().toString() + "/files/"));
    }

    // Registration with its phone code, then password recovery, then reset back to the seed.
    void accountsRoad()
    {
        const Fields registration{{"name", "Meera Rao"},
                                  {"phone", "9000000001"},
                                  {"password", "secret1"},
                                  {"confirmpassword", "secret1"},
                                  {"email", "meera@example.com"},
                                  {"token_id", "t"},
                                  {"city", "Mysuru"},
                                  {"course", "SSC Exams"},
                                  {"platform", "windows"},
                                  {"device_id", "t"}};
        Json reg = api("user_register", registration).json();
        QCOMPARE(reg["Success"], true);
        QVERIFY(reg["otp"].is_number_integer() && reg["data"]["id"].is_number_integer());
        QVERIFY(reg["data"]["password"].is_null());
        const std::string id = std::to_string(reg["data"]["id"].get<qint64>());
        const Json state = control("state").json();
        const int otp = state["otp_codes"][id];
        QCOMPARE(api("user_register", registration).json()["Success"], false); // e-mail taken

        QCOMPARE(api("otp_verify", {{"otp", QString::number(otp + 1)}, {"user_id", QString::fromStdString(id)}})
                     .json()["Success"],
                 false);
        Json confirmed =
            api("otp_verify", {{"otp", QString::number(otp)}, {"user_id", QString::fromStdString(id)}}).json();
        QCOMPARE(confirmed["Success"], true);
        QCOMPARE(confirmed["userdata"][0]["id"], id);
        QCOMPARE(confirmed["userdata"][0]["otpIsVerified"], "1");

        const QString email = "rohan.mehta@example.com";
        const Json forgot = api("forgetpassword", {{"email", email}, {"device_token", "d"}}).json();
        QCOMPARE(forgot["Success"], true);
        QVERIFY(forgot["forgotten_password_code"].is_number_integer());
        const int code = control("state").json()["password_resets"][email.toStdString()]["code"];
        QCOMPARE(
            api("changepassword", {{"email", email}, {"password", "new pass+1"}, {"token_id", "d"}}).json()["Success"],
            false);
        QCOMPARE(api("verifyforgetpassword", {{"email", email}, {"code", "000000"}}).json()["Success"], false);
        QCOMPARE(api("verifyforgetpassword", {{"email", email}, {"code", QString::number(code)}}).json()["Success"],
                 true);
        QCOMPARE(
            api("changepassword", {{"email", email}, {"password", "new pass+1"}, {"token_id", "d"}}).json()["Success"],
            true);
        QCOMPARE(api("new_user_login", {{"email", email}, {"password", "new pass+1"}}).json()["Success"], true);
        QCOMPARE(api("new_user_login", {{"email", email}, {"password", "rohan@123"}}).json()["Success"], false);

        QVERIFY(!control("state").body.contains("\"password\""));
        QCOMPARE(control("reset", Json::object()).status, 200);
        QCOMPARE(api("new_user_login", {{"email", email}, {"password", "rohan@123"}}).json()["Success"], true);
        QCOMPARE(api("new_user_login", {{"email", "meera@example.com"}, {"password", "secret1"}}).json()["Success"],
                 false);
    }

    // A client that disconnects before its answer is complete must not bring the server down (the
    // sanitizer build turns a write to the freed socket into a failure).
    void vanishedClient_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("delayed answer")
            << false
            << QByteArray("POST /v_123_new_api/get_active_main_categories HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\na=1");
        QTest::newRow("file half sent") << true << QByteArray("GET /files/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    void vanishedClient()
    {
        QFETCH(bool, files);
        QFETCH(QByteArray, request);
        DevServer &server = files ? *m_files : *m_seeded;
        server.setOverride("get_active_main_categories", {200, std::nullopt, 1000});
        {
            auto socket = rawRequest(server.baseUrl().port(), request);
            QTest::qWait(200);
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
            socket->abort();
        }
        QTest::qWait(1200); // the delayed answer falls due after its client has gone
        server.clearOverrides();
        QCOMPARE(send(server.baseUrl().resolved(QUrl("/v_123_new_api/get_active_main_categories"))).status, 200);
    }
};

QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
