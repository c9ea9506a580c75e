// The stand-in service, driven over real 127.0.0.1 sockets: its form and multipart readers, each
// endpoint's method, static files with ranges and path confinement, overrides, the accounts road and
// late answers to vanished clients.
#include "dev_server.h"
#include "form_decoder.h"
#include "multipart_decoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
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
using devserver::MultipartPart;
using Fields = QList<QPair<QString, QString>>;
using Parts = QList<MultipartPart>;

// Test table columns travel as metatypes, so these declarations let Json and the optional part
// list be used in addColumn and QFETCH.
Q_DECLARE_METATYPE(devserver::Json)
Q_DECLARE_METATYPE(std::optional<QList<devserver::MultipartPart>>)

namespace nlohmann {
// Readable QCOMPARE failures for JSON values.
char *toString(const devserver::Json &value)
{
    // QtTest releases the returned text with delete[], so it has to be a heap copy from qstrdup;
    // the string made by dump() is gone once this statement ends. The function sits in the
    // namespace of the value's type so that argument-dependent lookup finds it from inside
    // QCOMPARE.
    return qstrdup(value.dump().c_str());
}
} // namespace nlohmann

namespace {

// A default Answer, with status 0, is what a timed-out request gives, so a comparison with a real
// HTTP status fails. The body has already been read out of the reply, which leaves raw useful for
// headers. json() parses with exceptions off: an HTML or empty body gives a discarded value
// instead of throwing.
struct Answer {
    int status = 0;
    QByteArray body;
    QNetworkReply *raw = nullptr; // for headers; valid until the next request
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

// Encodes one key or value the way an HTML form does, with a space written as a plus.
QByteArray formComponent(const QString &text)
{
    // Spaces are left out of the percent encoding and turned into plus signs afterwards. A real
    // plus has become %2B by then, so the two stay distinct: "Pass +&word 1" becomes
    // "Pass+%2B%26word+1".
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

// Fields come from a list and not a map, so their order and any repeated keys reach the server as
// written. No fields give an empty body.
QByteArray form(const Fields &fields)
{
    QByteArrayList parts;
    for (const auto &[key, value] : fields)
        parts << formComponent(key) + '=' + formComponent(value);
    return parts.join('&');
}

} // namespace

// Two servers live for the whole run. m_seeded is put back to its seed before each test and each
// data row; m_files is not, so tests on it compare counts before and after, use faults that
// expire, or clear what they set.
class TestDevServer : public QObject {
    Q_OBJECT

private:
    // Declared before m_last so that it is destroyed after it. The manager is the parent of its
    // replies, and destroying it first would leave m_last deleting a reply a second time.
    QNetworkAccessManager m_nam;
    // Owns the newest reply, which keeps Answer::raw usable after send() returns. The next send()
    // replaces it.
    std::unique_ptr<QNetworkReply> m_last;
    std::unique_ptr<DevServer> m_seeded; // the seed in the source tree
    std::unique_ptr<DevServer> m_files;  // a folder made here, for static files
    QTemporaryDir m_dir;
    // The exact contents of static/big.bin, kept in memory so that downloaded bodies can be
    // compared with slices of it.
    QByteArray m_big;

    // Sends one request and spins the event loop until the reply finishes, so callers read as if
    // it were a blocking call. After 20 seconds without a finish it returns the default Answer.
    // HTTP error statuses are ordinary answers here and are returned with their bodies.
    Answer send(const QUrl &url, const QByteArray &method = "GET", const QByteArray &body = {},
                const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request(url);
        // Applies to each POST made here, including the JSON bodies of the control endpoints.
        // Headers passed by the caller are set afterwards and can replace it.
        if (method == "POST")
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        for (const auto &[key, value] : headers)
            request.setRawHeader(key, value);
        // The old reply is destroyed here, which is the point where the raw pointer of an earlier
        // Answer goes stale.
        m_last.reset(m_nam.sendCustomRequest(request, method, body));
        QSignalSpy finished(m_last.get(), &QNetworkReply::finished);
        if (!finished.wait(20000))
            return {};
        // The braces evaluate left to right, and the status attribute is 0 when no HTTP response
        // came at all, for example on a refused connection.
        return {m_last->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), m_last->readAll(), m_last.get()};
    }

    // The path starts with a slash, so resolving keeps only the scheme, host and port of the base
    // URL.
    QUrl apiUrl(const QString &endpoint) const
    {
        return m_seeded->baseUrl().resolved(QUrl("/v_123_new_api/" + endpoint));
    }

    Answer api(const QString &endpoint, const Fields &fields) { return send(apiUrl(endpoint), "POST", form(fields)); }

    // Talks to the control endpoints of m_seeded; tests on m_files build their control URLs
    // themselves. The body picks the method: null means GET, anything else POST. An action that
    // takes no arguments but must be posted is therefore given Json::object(), which is empty but
    // not null.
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
        // The request is written once the connection is up, so nothing leaves until the caller
        // runs an event loop. The lambda holds the plain pointer because ownership moves to the
        // caller on return, while the socket itself stays at the same address.
        connect(s, &QTcpSocket::connected, s, [s, request] { s->write(request); });
        s->connectToHost(QHostAddress::LocalHost, port);
        return socket;
    }

    // Returns the status code of a raw GET whose target goes out exactly as given. It waits for
    // the first complete line and gives 0 if none arrives within 10 seconds.
    int rawStatus(quint16 port, const QByteArray &target)
    {
        auto socket = rawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray got;
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // The loop is the connection's context object. It is destroyed before got and the socket,
        // so a signal emitted while the socket is torn down can no longer reach the captured
        // locals.
        connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
            got += socket->readAll();
            if (got.contains("\r\n"))
                loop.quit();
        });
        loop.exec();
        // value(1) gives an empty array when nothing was received, and toInt() turns that into 0.
        return got.split(' ').value(1).toInt(); // "HTTP/1.1 404 Not Found"
    }

private slots:
    // Lays out the folder behind m_files and starts both servers; a failure here stops the
    // remaining tests. Files under static/ are served as /files/..., while secret.txt lies beside
    // that folder and must stay out of reach.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        QVERIFY(root.mkpath("static/sub"));
        // Large enough that sending it outlasts the socket buffers (the vanishing-client case).
        m_big.resize(32 * 1024 * 1024);
        // The second term changes the pattern from one 4096-byte block to the next: byte 0 is 0,
        // byte 4096 is 28673 & 0xff = 1. With i * 7 alone the bytes would repeat every 256, and a
        // range read from the wrong block could compare equal.
        for (qsizetype i = 0; i < m_big.size(); ++i)
            m_big[i] = char((i * 7 + i / 4096) & 0xff);
        // Reports a failed open or a short write as false. The file closes when the lambda
        // returns, so its bytes are on disk before a server reads them.
        const auto write = [&](const QString &path, const QByteArray &data) {
            QFile f(root.filePath(path));
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write("static/big.bin", m_big));
        QVERIFY(write("static/sub/a.txt", "inside"));
        QVERIFY(write("secret.txt", "outside"));
        // Both links lead to things that exist: link.txt to the secret file, out to the folder
        // holding it. A 404 for them therefore comes from the confinement check and not from a
        // missing target.
        QVERIFY(QFile::link(root.filePath("secret.txt"), root.filePath("static/link.txt")));
        QVERIFY(QFile::link(root.path(), root.filePath("static/out")));

        m_seeded = std::make_unique<DevServer>();
        m_files = std::make_unique<DevServer>(m_dir.path());
        QVERIFY(m_seeded->listen() != 0);
        QVERIFY(m_files->listen() != 0);
        // The login and recovery tests use accounts from the seed, so a seed that was not read is
        // reported here instead of as puzzling login failures later.
        QVERIFY(m_seeded->state()["users"].size() >= 3);
    }

    // QtTest calls this before each test function and again before each data row, so one row's
    // registrations or changed passwords do not reach the next.
    void init() { m_seeded->reset(); }

    void decodeForm_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Fields>("expected");
        QTest::newRow("plus is a space") << QByteArray("a=b+c") << Fields{{"a", "b c"}};
        QTest::newRow("encoded plus and ampersand")
            << QByteArray("password=Pass+%2B%26word+1") << Fields{{"password", "Pass +&word 1"}};
        // Each of the six code points is three percent-encoded bytes. The bytes have to be
        // collected first and read as UTF-8 afterwards; decoding each one as a character of its
        // own would give 18 wrong letters.
        QTest::newRow("Devanagari") << QByteArray("name=%E0%A4%A8%E0%A4%AE%E0%A4%B8%E0%A5%8D%E0%A4%A4%E0%A5%87")
                                    << Fields{{"name", QString::fromUtf8("नमस्ते")}};
        // A key with an equals sign but no value and a key without an equals sign both give an
        // empty value, and neither is dropped.
        QTest::newRow("empty values keep their place")
            << QByteArray("a=&b&c=1") << Fields{{"a", ""}, {"b", ""}, {"c", "1"}};
        // A percent sign counts as an escape only when two hex digits follow. The one at the end
        // of "100%", the one before "zz" and the one with a single digit after it all stay as
        // typed.
        QTest::newRow("malformed percent kept")
            << QByteArray("x=100%&y=%zz%4") << Fields{{"x", "100%"}, {"y", "%zz%4"}};
        QTest::newRow("duplicates kept, empty pieces skipped")
            << QByteArray("k=1&&k=2") << Fields{{"k", "1"}, {"k", "2"}};
        // The piece is split at its first equals sign, so the later one belongs to the value. Keys
        // are percent-decoded as well as values.
        QTest::newRow("encoded key, '=' in value") << QByteArray("a%20b=c=d") << Fields{{"a b", "c=d"}};
    }
    void decodeForm()
    {
        QFETCH(QByteArray, body);
        QFETCH(Fields, expected);
        // The lists are compared in order, so a decoder that sorted the keys or merged duplicates
        // would fail.
        QCOMPARE(devserver::decodeForm(body), expected);
    }

    void decodeMultipart_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<Parts>>("expected"); // none: not readable

        // The length is given because the data ends in a NUL, which would otherwise end the
        // string: 23 bytes, the NUL included. The contents imitate delimiters: a full "--xyz" line
        // after a bare line feed without its carriage return, a lone dash on a line, and a final
        // "--xy" that is one letter short. All of it must come back as data.
        const QByteArray tricky("\x89PNG\r\n\x1a\n--xyz\r\n-\r\n--xy\0end", 23);
        // Text before the first delimiter and after the closing one is ignored. The image part
        // names its type before its disposition, so header order must not matter.
        QTest::newRow("quoted boundary, preamble and epilogue")
            << QByteArray(R"(multipart/form-data; boundary="xyz")")
            << QByteArray("preamble\r\n--xyz\r\nContent-Disposition: form-data; name=\"user_id\"\r\n\r\n7\r\n"
                          "--xyz\r\nContent-Type: image/png\r\nContent-Disposition: form-data; name=\"image\"; "
                          "filename=\"me.png\"\r\n\r\n" +
                          tricky + "\r\n--xyz--\r\nepilogue")
            << std::optional(Parts{{"user_id", std::nullopt, "", "7"}, {"image", "me.png", "image/png", tricky}});
        // The media type and the header names are matched without regard to case, name may be
        // unquoted and may follow filename, and an escaped quote does not end the file name. The
        // body starts directly with a delimiter, with no line break before it.
        QTest::newRow("plain boundary, header case, escaped quote in the file name")
            << QByteArray("Multipart/Form-Data; charset=utf-8; boundary=b1")
            << QByteArray("--b1\r\ncontent-disposition: form-data; filename=\"a \\\"b\\\".jpg\"; name=pic\r\n"
                          "CONTENT-TYPE: image/jpeg\r\n\r\nJ\r\n--b1--")
            << std::optional(Parts{{"pic", "a \"b\".jpg", "image/jpeg", "J"}});
        // Only a backslash before a quote is an escape, so the Windows path keeps its single
        // backslashes. The %22 in it stays too, since file names are not percent-decoded here.
        QTest::newRow("a backslash before another character is part of the file name")
            << QByteArray("multipart/form-data; boundary=b2")
            << QByteArray("--b2\r\nContent-Disposition: form-data; name=\"new_image\"; "
                          "filename=\"C:\\photos\\me %22x%22.png\"\r\n\r\nP\r\n--b2--")
            << std::optional(Parts{{"new_image", "C:\\photos\\me %22x%22.png", "", "P"}});
        // Separates a file name that is present but empty from one that is absent: the field "a"
        // has none, while "f" has an empty one. Both bodies are empty because the delimiter's own
        // line break follows the blank line directly.
        QTest::newRow("empty value, empty file name")
            << QByteArray("multipart/form-data; boundary=q")
            << QByteArray("--q\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\r\n--q\r\n"
                          "Content-Disposition: form-data; name=\"f\"; filename=\"\"\r\n\r\n\r\n--q--\r\n")
            << std::optional(Parts{{"a", std::nullopt, "", ""}, {"f", QString(""), "", ""}});
        // A closing delimiter straight away is a readable body with an empty list, which differs
        // from the unreadable cases below.
        QTest::newRow("no parts") << QByteArray("multipart/form-data; boundary=q") << QByteArray("--q--\r\n")
                                  << std::optional(Parts{});
        // Without the closing delimiter there is no telling whether the value is whole, so no
        // parts are returned at all, not even the one that began.
        QTest::newRow("cut off before the closing delimiter")
            << QByteArray("multipart/form-data; boundary=q")
            << QByteArray("--q\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nvalue") << std::optional<Parts>();
        // A body in which the announced delimiter does not occur counts as unreadable, not as one
        // with no parts.
        QTest::newRow("another boundary")
            << QByteArray("multipart/form-data; boundary=q")
            << QByteArray("--r\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nv\r\n--r--")
            << std::optional<Parts>();
        // The blank line that ends the headers is missing, so "value only" cannot be told apart
        // from a header line.
        QTest::newRow("a part without its header block")
            << QByteArray("multipart/form-data; boundary=q") << QByteArray("--q\r\nvalue only\r\n--q--")
            << std::optional<Parts>();
        // The disposition carries the field name. A part without one makes the whole body
        // unreadable; it is not skipped.
        QTest::newRow("a part without a disposition")
            << QByteArray("multipart/form-data; boundary=q")
            << QByteArray("--q\r\nContent-Type: text/plain\r\n\r\nv\r\n--q--") << std::optional<Parts>();
    }
    void decodeMultipart()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<Parts>, expected);
        const std::optional<QByteArray> boundary = devserver::multipartBoundary(contentType);
        // Each row has a boundary in its content type, so a missing one is a failure here, and the
        // dereference below relies on this check.
        QVERIFY(boundary);
        const std::optional<Parts> got = devserver::decodeMultipart(body, *boundary);
        // Whether there is a result is compared before its contents. After the early return both
        // sides hold a list, and the size check then keeps the index within the expected one.
        QCOMPARE(got.has_value(), expected.has_value());
        if (!got)
            return;
        QCOMPARE(got->size(), expected->size());
        for (qsizetype i = 0; i < got->size(); ++i) {
            const MultipartPart &g = got->at(i);
            const MultipartPart &e = expected->at(i);
            QCOMPARE(g.name, e.name);
            // Optionals are compared, so an absent file name and an empty one count as different.
            QCOMPARE(g.filename, e.filename);
            QCOMPARE(g.contentType, e.contentType);
            QCOMPARE(g.data, e.data);
        }
    }

    void multipartBoundary_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<std::optional<QByteArray>>("boundary");
        QTest::newRow("quoted") << QByteArray(R"(multipart/form-data; boundary="boundary_.oOo._X")")
                                << std::optional<QByteArray>("boundary_.oOo._X");
        QTest::newRow("plain, after another parameter")
            << QByteArray("multipart/form-data; a=1; boundary=zz") << std::optional<QByteArray>("zz");
        // No boundary is the answer in two cases: a type that is not multipart, and a multipart
        // type that names none.
        QTest::newRow("form-encoded") << QByteArray("application/x-www-form-urlencoded") << std::optional<QByteArray>();
        QTest::newRow("multipart without a boundary")
            << QByteArray("multipart/form-data") << std::optional<QByteArray>();
    }
    void multipartBoundary()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(std::optional<QByteArray>, boundary);
        QCOMPARE(devserver::multipartBoundary(contentType), boundary);
    }

    // Each endpoint answers its own method only; an override does not change that.
    void methods_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<int>("status");
        // Empty for accepted methods, which carry no Allow header; rawHeader() returns an empty
        // array for a header that is absent.
        QTest::addColumn<QByteArray>("allow");
        QTest::newRow("login by POST") << "new_user_login" << QByteArray("POST") << false << 200 << QByteArray();
        QTest::newRow("login by GET") << "new_user_login" << QByteArray("GET") << false << 405 << QByteArray("POST");
        QTest::newRow("login by GET, overridden")
            << "new_user_login" << QByteArray("GET") << true << 405 << QByteArray("POST");
        QTest::newRow("login by PUT") << "new_user_login" << QByteArray("PUT") << false << 405 << QByteArray("POST");
        QTest::newRow("courses by GET") << "get_active_main_categories" << QByteArray("GET") << false << 200
                                        << QByteArray();
        QTest::newRow("courses by POST") << "get_active_main_categories" << QByteArray("POST") << false << 405
                                         << QByteArray("GET");
        QTest::newRow("phone code by GET") << "otp_verify" << QByteArray("GET") << false << 405 << QByteArray("POST");
    }
    void methods()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, method);
        QFETCH(bool, overridden);
        QFETCH(int, status);
        QFETCH(QByteArray, allow);
        // The override would answer 200 with a success body. The row still expects 405, which
        // shows that the method check comes before it.
        if (overridden)
            m_seeded->setOverride(endpoint, {200, QByteArray(R"({"Success":true})"), 0});
        // The single field a=1 holds no credentials, yet the login row expects 200: a refused
        // login is reported in the JSON body and not in the HTTP status.
        const Answer a = send(apiUrl(endpoint), method, method == "GET" ? QByteArray() : QByteArray("a=1"));
        QCOMPARE(a.status, status);
        QCOMPARE(a.raw->rawHeader("Allow"), allow);
        if (status == 405) {
            QCOMPARE(a.json()["Success"], false);
            QCOMPARE(a.json()["Message"], "Method not allowed");
        }
        QCOMPARE(m_seeded->requests().last().method, QString::fromLatin1(method)); // recorded all the same
    }

    // A multipart login: every part recorded, the text parts read as form fields, and the control
    // endpoint lists the parts with their bytes.
    void multipartRecorded()
    {
        // 16 bytes with a NUL inside, hence the explicit length. The line breaks and dashes look
        // like the start of a delimiter and must survive the trip unchanged.
        const QByteArray picture("\x89PNG\r\n\x1a\n\r\n--\r\n\0\xff", 16);
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // Adds a text field with no Content-Type of its own, which is why the recorded type of
        // such parts is expected to be empty.
        const auto text = [&](const QByteArray &name, const QByteArray &value) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
            part.setBody(value);
            multi->append(part);
        };
        text("email", "asha.verma@example.com");
        text("password", "Pass +&word 1");
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"image\"; filename=\"asha.png\"");
        file.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
        file.setBody(picture);
        multi->append(file);
        text("platform", "windows");

        std::unique_ptr<QNetworkReply> reply(m_nam.post(QNetworkRequest(apiUrl("new_user_login")), multi));
        // The network manager does not take ownership of the multipart object, which has to
        // outlive the upload. As a child of the reply it is freed together with it.
        multi->setParent(reply.get());
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(Json::parse(reply->readAll().toStdString())["Success"], true);

        // A copy, so the part pointer taken from it below does not depend on the server's own
        // list.
        const DevServer::RecordedRequest req = m_seeded->requests().last();
        QVERIFY(req.contentType.startsWith("multipart/form-data"));
        QCOMPARE(req.parts.size(), 4);
        QCOMPARE(req.parts.at(0).name, "email");
        QCOMPARE(req.parts.at(0).filename, std::optional<QString>());
        QCOMPARE(req.parts.at(1).data, QByteArray("Pass +&word 1"));
        const MultipartPart *image = req.part("image");
        QVERIFY(image);
        QCOMPARE(image->filename, std::optional<QString>("asha.png"));
        QCOMPARE(image->contentType, QByteArray("image/png"));
        QCOMPARE(image->data, picture);
        // The image is missing from the form view because it has a file name, while the fields
        // around it keep their order. The same fields can thus be read alike from either kind of
        // body.
        QCOMPARE(req.form,
                 (Fields{{"email", "asha.verma@example.com"}, {"password", "Pass +&word 1"}, {"platform", "windows"}}));

        const Json listed = control("requests").json();
        QVERIFY(listed.is_array() && !listed.empty());
        // The newest entry is the login, so the control request that asked for the list is not in
        // it.
        const Json &parts = listed.back()["parts"];
        QCOMPARE(parts.size(), size_t(4));
        // A text part is listed with a null file name and an empty type. The size counts the
        // decoded bytes, 22 for this address, not the longer base64 text.
        QCOMPARE(parts[0], (Json{{"name", "email"},
                                 {"filename", nullptr},
                                 {"content_type", ""},
                                 {"size", 22},
                                 {"data_base64", QByteArray("asha.verma@example.com").toBase64().toStdString()}}));
        QCOMPARE(parts[2]["filename"], "asha.png");
        QCOMPARE(parts[2]["content_type"], "image/png");
        QCOMPARE(parts[2]["size"], 16);
        // The bytes travel as base64 because JSON strings hold Unicode text, and bytes such as
        // 0x89 and 0xff from the picture are not valid UTF-8 on their own.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(parts[2]["data_base64"].get<std::string>())),
                 picture);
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
        // Both ends of a range are inclusive, so 100-199 is 100 bytes.
        QTest::newRow("range") << QByteArray("bytes=100-199") << 206 << qint64(100) << qint64(199)
                               << "bytes 100-199/" + QByteArray::number(n);
        // A range without a start counts from the end. With n = 33554432 the last 500 bytes run
        // from 33553932 to 33554431.
        QTest::newRow("suffix") << QByteArray("bytes=-500") << 206 << n - 500 << n - 1
                                << "bytes " + QByteArray::number(n - 500) + '-' + QByteArray::number(n - 1) + '/' +
                                       QByteArray::number(n);
        QTest::newRow("open end") << "bytes=" + QByteArray::number(n - 1000) + '-' << 206 << n - 1000 << n - 1
                                  << "bytes " + QByteArray::number(n - 1000) + '-' + QByteArray::number(n - 1) + '/' +
                                         QByteArray::number(n);
        // An end past the file is not an error: the answer is still 206, with its last byte cut to
        // n - 1 in both the body and Content-Range.
        QTest::newRow("end past the size is cut")
            << "bytes=10-" + QByteArray::number(n + 5) << 206 << qint64(10) << n - 1
            << "bytes 10-" + QByteArray::number(n - 1) + '/' + QByteArray::number(n);
        // The start is one past the last byte, so there is nothing to send. First 0 and last -1
        // make the expected length -1 - 0 + 1 = 0, which lets the common checks cover the empty
        // body as well.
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
        // The count builds up over the whole run because m_files is not reset between rows, so the
        // test looks at the difference.
        const int before = m_files->requestCount("/files/big.bin");
        QList<QPair<QByteArray, QByteArray>> headers;
        // The whole-file row sends no Range header at all, which is not the same as sending an
        // empty one.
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
        // Shows that files in subfolders are served, so the 404s below are not just a server that
        // refuses everything.
        QTest::newRow("plain file inside") << QByteArray("/files/sub/a.txt") << 200;
        QTest::newRow("dot-dot") << QByteArray("/files/../secret.txt") << 404;
        // The dots are hidden by percent encoding, so the path has to be decoded before it is
        // checked.
        QTest::newRow("encoded dot-dot") << QByteArray("/files/%2e%2e/secret.txt") << 404;
        // Decodes to sub/../../secret.txt, which climbs out of sub and then out of static to the
        // file beside it.
        QTest::newRow("encoded slash") << QByteArray("/files/sub%2f..%2f..%2fsecret.txt") << 404;
        QTest::newRow("absolute") << QByteArray("/files//etc/passwd") << 404;
        QTest::newRow("encoded absolute") << QByteArray("/files/%2Fetc%2Fpasswd") << 404;
        // The text of this path and the next stays within the served folder. Only following the
        // links shows that they lead outside.
        QTest::newRow("symlinked file leading out") << QByteArray("/files/link.txt") << 404;
        QTest::newRow("symlinked folder leading out") << QByteArray("/files/out/secret.txt") << 404;
        QTest::newRow("folder") << QByteArray("/files/sub") << 404;
        QTest::newRow("missing") << QByteArray("/files/none.bin") << 404;
    }
    void staticPathConfinement()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        // A timeout gives 0, which matches neither 200 nor 404, so a server that hangs on a target
        // fails the row.
        QCOMPARE(rawStatus(m_files->baseUrl().port(), target), status);
    }

    // What a raw GET receives: until the server closes the connection, or until a body of the
    // length its header names has arrived (when `stopAtLength`).
    QByteArray rawExchange(quint16 port, const QByteArray &target, bool stopAtLength)
    {
        // The request does not ask for the connection to be closed, so a close is the server's own
        // doing. That is why a body with a length needs stopAtLength: waiting for a close might
        // last until the timer.
        auto socket = rawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray got;
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        qsizetype end = -1;
        qint64 length = -1;
        connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
            got += socket->readAll();
            // The header block can arrive in pieces, so it is searched for in everything received
            // so far. Once end is set, the headers are not parsed again.
            if (end < 0 && (end = got.indexOf("\r\n\r\n")) > 0) {
                for (const QByteArray &line : got.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
            }
            // The 4 is the blank line between headers and body. With end = 100 and a length of 50,
            // the loop stops once 154 bytes are in.
            if (stopAtLength && end > 0 && length >= 0 && got.size() - end - 4 >= length)
                loop.quit();
        });
        connect(socket.get(), &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        loop.exec();
        // Picks up bytes still in the socket's buffer when the loop ended, so the end of a body
        // sent just before the close is not lost.
        got += socket->readAll();
        return got;
    }

    void downloadFault_data()
    {
        QTest::addColumn<Json>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("lengthHeader"); // empty: none
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<bool>("closed"); // the server ended the connection after the body
        const QByteArray whole = QByteArray::number(m_big.size());
        // The -1 and the empty length are placeholders: for an error status the test looks at the
        // HTML page and leaves both columns alone.
        QTest::newRow("404 page") << Json{{"status", 404}} << 404 << QByteArray() << qint64(-1) << false;
        QTest::newRow("500 page") << Json{{"status", 500}} << 500 << QByteArray() << qint64(-1) << false;
        // The header still announces the full size, so the client is promised 32 MiB, gets 1000
        // bytes and sees the connection end. That is how it can tell the download is incomplete.
        QTest::newRow("cut after 1000 bytes") << Json{{"cut_after", 1000}} << 200 << whole << qint64(1000) << true;
        QTest::newRow("cut before any byte") << Json{{"cut_after", 0}} << 200 << whole << qint64(0) << true;
        // With no length announced, the close is the only mark of the end, so the whole file
        // arrives and the connection must end after it.
        QTest::newRow("no length") << Json{{"no_length", true}} << 200 << QByteArray() << qint64(m_big.size()) << true;
    }
    void downloadFault()
    {
        QFETCH(Json, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, lengthHeader);
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, closed);
        // The path and the count are the same for each row, so they are added here and the table
        // lists just what differs.
        fault["path"] = "/files/big.bin";
        fault["times"] = 1;
        const QUrl control = m_files->baseUrl().resolved(QUrl("/__control/download-fault"));
        QCOMPARE(send(control, "POST", QByteArray::fromStdString(fault.dump())).status, 200);

        // Rows that expect a close wait for it; the others stop when the announced length is in.
        const QByteArray got = rawExchange(m_files->baseUrl().port(), "/files/big.bin", !closed);
        const qsizetype split = got.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        const QByteArray head = got.left(split);
        const QByteArray body = got.mid(split + 4);
        QCOMPARE(head.split(' ').value(1).toInt(), status);
        QByteArray length;
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed();
        if (status != 200) {
            QVERIFY(head.contains("text/html"));
            QVERIFY(body.contains("<html>"));
        } else {
            // A missing header leaves length empty, which is what the no-length row expects.
            QCOMPARE(length, lengthHeader);
            QCOMPARE(body.size(), bodyBytes);
            QVERIFY(body == m_big.left(bodyBytes));
        }
        // "times": 1, so the next download is the plain file.
        const Answer plain = send(m_files->baseUrl().resolved(QUrl("/files/big.bin")));
        QCOMPARE(plain.status, 200);
        QCOMPARE(plain.body.size(), m_big.size());
    }

    // Each row breaks one rule of the fault description: a path that begins with a slash, a valid
    // status, a cut of zero or more, and the right JSON type for each value. A count of zero is
    // refused as well, since such a fault would apply to nothing.
    void downloadFaultIsChecked_data()
    {
        QTest::addColumn<Json>("fault");
        QTest::newRow("no path") << Json{{"status", 404}};
        QTest::newRow("relative path") << Json{{"path", "files/big.bin"}, {"status", 404}};
        QTest::newRow("status out of range") << Json{{"path", "/files/big.bin"}, {"status", 42}};
        QTest::newRow("negative cut") << Json{{"path", "/files/big.bin"}, {"cut_after", -1}};
        QTest::newRow("rate as text") << Json{{"path", "/files/big.bin"}, {"bytes_per_second", "fast"}};
        QTest::newRow("no_length as number") << Json{{"path", "/files/big.bin"}, {"no_length", 1}};
        QTest::newRow("times 0") << Json{{"path", "/files/big.bin"}, {"status", 404}, {"times", 0}};
    }
    void downloadFaultIsChecked()
    {
        QFETCH(Json, fault);
        const QUrl control = m_files->baseUrl().resolved(QUrl("/__control/download-fault"));
        QCOMPARE(send(control, "POST", QByteArray::fromStdString(fault.dump())).status, 400);
        // Nothing was set: the file answers as itself.
        const Answer a = send(m_files->baseUrl().resolved(QUrl("/files/big.bin")), "GET", {}, {{"Range", "bytes=0-9"}});
        QCOMPARE(a.status, 206);
        QCOMPARE(a.body, m_big.left(10));
    }

    // A throttled body takes its time and counts as a running transfer meanwhile.
    void throttledDownloadIsCounted()
    {
        const QUrl base = m_files->baseUrl();
        // Earlier tests have already downloaded from this server. Clearing the counters makes peak
        // and started below describe this one transfer.
        QCOMPARE(send(base.resolved(QUrl("/__control/reset-transfers")), "POST", "{}").status, 200);
        // Sets a rate of 200000 bytes per second for one download; the status is left at 0 and the
        // cut at -1, because a cut of 0 would mean stopping before the first byte.
        m_files->setDownloadFault("/files/big.bin", {0, -1, false, 200000, 1});
        QElapsedTimer clock;
        clock.start();
        QNetworkRequest request(base.resolved(QUrl("/files/big.bin")));
        request.setRawHeader("Range", "bytes=0-99999");
        // Sent directly and not through send(), which would return only after the transfer had
        // ended. The test needs to look at the counters while it is running.
        std::unique_ptr<QNetworkReply> reply(m_nam.get(request));
        // The transfer starts once the server has read the request, so the value is polled with
        // the event loop running.
        QTRY_COMPARE(m_files->transfers().active, 1);
        const Answer during = send(base.resolved(QUrl("/__control/transfers")));
        QCOMPARE(during.json()["active"], 1);
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        // The range holds 100000 bytes, which take about 500 ms at this rate. The limit of 400
        // leaves 100 ms for timer inaccuracy.
        QVERIFY(clock.elapsed() >= 400); // 100 kB at 200 kB/s
        QCOMPARE(reply->readAll(), m_big.left(100000));
        // The client may see the end of the body a little before the server has closed its books,
        // so this count is polled too.
        QTRY_COMPARE(m_files->transfers().active, 0);
        const Answer after = send(base.resolved(QUrl("/__control/transfers")));
        QCOMPARE(after.json()["active"], 0);
        QCOMPARE(after.json()["peak"], 1);
        QCOMPARE(after.json()["started"], 1);
    }

    void override_data()
    {
        QTest::addColumn<Json>("override");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bodyPart"); // expected somewhere in the body
        QTest::addColumn<int>("minMs");
        // Banking Exams is a course name in the normal answer. Finding it under status 500 shows
        // that an override without a body changes the status alone.
        QTest::newRow("status only keeps the body") << Json{{"endpoint", "get_active_main_categories"}, {"status", 500}}
                                                    << 500 << QByteArray("Banking Exams") << 0;
        // The replacement body need not be JSON or well formed. It is sent as given, with the
        // usual 200 because no status was named.
        QTest::newRow("raw body") << Json{{"endpoint", "get_active_main_categories"}, {"body", "<html>oops"}} << 200
                                  << QByteArray("<html>oops") << 0;
        QTest::newRow("delay") << Json{{"endpoint", "get_active_main_categories"}, {"delay_ms", 400}} << 200
                               << QByteArray("Banking Exams") << 400;
    }
    // The word override is special only in certain positions in C++, so it can serve as both a
    // function name and a variable name here.
    void override()
    {
        QFETCH(Json, override);
        QFETCH(int, status);
        QFETCH(QByteArray, bodyPart);
        QFETCH(int, minMs);
        QCOMPARE(control("override", override).status, 200);
        QElapsedTimer clock;
        clock.start();
        const Answer a = send(apiUrl("get_active_main_categories"));
        QCOMPARE(a.status, status);
        QVERIFY2(a.body.contains(bodyPart), a.body.constData());
        QVERIFY(clock.elapsed() >= minMs);

        // The empty object makes this a POST. The request after it shows that the endpoint is back
        // to its own data, with as many courses as the server's state holds.
        QCOMPARE(control("clear-overrides", Json::object()).status, 200);
        const Answer normal = send(apiUrl("get_active_main_categories"));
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

        // The count must be a whole number above zero: zero, a negative, a number given as text
        // and a fraction are each refused. The dashboard request afterwards shows that no refused
        // override was kept.
        for (const Json &times : {Json(0), Json(-1), Json("2"), Json(1.5)})
            QCOMPARE(control("override", {{"endpoint", "dashboard"}, {"status", 500}, {"times", times}}).status, 400);
        QCOMPARE(api("dashboard", {{"user_id", "1001"}}).status, 200);
    }

    // The home endpoints are form POSTs only.
    void homeEndpointsArePostOnly()
    {
        // The spelling without underscores is a separate endpoint from get_active_main_categories,
        // which answers GET and refuses POST.
        for (const char *endpoint : {"dashboard", "getactivemaincategories"}) {
            const QUrl url = m_seeded->baseUrl().resolved(QUrl(QStringLiteral("/v_123_new_api/") + endpoint));
            QCOMPARE(send(url, "GET").status, 405);
        }
    }

    void unknownEndpointIs404Json()
    {
        const Answer a = api("no_such_endpoint", {});
        QCOMPARE(a.status, 404);
        // The error is JSON in the same shape as other refusals, so a client can read it with its
        // usual parser.
        QCOMPARE(a.json()["Success"], false);
    }

    void login_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("password with plus, ampersand and space") << "asha.verma@example.com"
                                                                 << "Pass +&word 1" << true;
        // Two spaces are what the password becomes when %2B is decoded first and the resulting
        // plus is then taken for a space. The row makes sure that form is refused.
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
        // Accepted and refused logins both answer 200; the Success field tells them apart.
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
            // Values are strings or null, even those that look like numbers, such as the id
            // "1001".
            QVERIFY2(value.is_string() || value.is_null(), key.c_str());
        }
        // The expected keys are not alphabetical, so this also checks that the JSON type keeps
        // insertion order. A type that sorts its keys would list address first.
        QCOMPARE(keys,
                 QStringList({"id", "email", "name", "phone", "address", "image", "city", "state", "otpIsVerified"}));
        QCOMPARE(user["id"], "1001");
        // The picture is an absolute URL on this very server, port included, and so can be fetched
        // as it stands.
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
        // The id is a number in the registration answer but text in the user data and as a key in
        // otp_codes, hence the conversion.
        const std::string id = std::to_string(reg["data"]["id"].get<qint64>());
        const Json state = control("state").json();
        // The code is read from the server's state, in the place of a user reading it from a
        // phone.
        const int otp = state["otp_codes"][id];
        QCOMPARE(api("user_register", registration).json()["Success"], false); // e-mail taken

        // One above the issued code is certain to be wrong. The right code is accepted straight
        // afterwards, so a failed attempt does not use it up.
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
        // The new password is refused before the recovery code has been confirmed. The identical
        // call succeeds further down, once verifyforgetpassword has accepted the code.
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
        // The old password must stop working, otherwise the change would merely have added a
        // second one.
        QCOMPARE(api("new_user_login", {{"email", email}, {"password", "rohan@123"}}).json()["Success"], false);

        // The quotes belong to the search text: it looks for a key or value that is exactly
        // password, so the password_resets entry does not match.
        QVERIFY(!control("state").body.contains("\"password\""));
        QCOMPARE(control("reset", Json::object()).status, 200);
        // After the reset the old password works again and the newly registered account is gone,
        // so both kinds of change were undone.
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
            << false << QByteArray("GET /v_123_new_api/get_active_main_categories HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTest::newRow("file half sent") << true << QByteArray("GET /files/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    void vanishedClient()
    {
        QFETCH(bool, files);
        QFETCH(QByteArray, request);
        DevServer &server = files ? *m_files : *m_seeded;
        // Sets a delay of 1000 ms and no replacement body. It matters for the delayed row; the
        // file row does not call this endpoint.
        server.setOverride("get_active_main_categories", {200, std::nullopt, 1000});
        {
            auto socket = rawRequest(server.baseUrl().port(), request);
            // Long enough for the request to reach the server, and well short of the 1000 ms
            // delay, so the client leaves while its answer is still pending.
            QTest::qWait(200);
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
            // abort() drops the connection at once, without the orderly close that would let
            // remaining data through.
            socket->abort();
        }
        QTest::qWait(1200); // the delayed answer falls due after its client has gone
        // Cleared before the last request, which would otherwise wait a second too. m_files is not
        // reset by init(), so its override would also carry over.
        server.clearOverrides();
        // An ordinary answer here shows that the server outlived the lost client.
        QCOMPARE(send(server.baseUrl().resolved(QUrl("/v_123_new_api/get_active_main_categories"))).status, 200);
    }
};

// Runs the tests with a core application and no window system, which is enough for sockets and
// timers. The include after it supplies the code moc generates, needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
