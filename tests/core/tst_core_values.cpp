// The core's value rules: failure equality and text forms, the strict JSON reader and ordered
// writer, the repository rule, the form encoder, the service locator and the settings sources.
#include "core/app_settings/app_settings.h"
#include "core/di/service_locator.h"
#include "core/error/exceptions.h"
#include "core/error/failures.h"
#include "core/json/json.h"
#include "core/network/api_request.h"
#include "core/network/comon_response.model.h"
#include "core/network/form_encoder.h"
#include "core/network/repository_rule.h"
#include "form_decoder.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

Failure makeFailure(const QString &kind, const QString &message)
{
    if (kind == "server"_L1)
        return ServerFailure(message);
    if (kind == "cache"_L1)
        return CacheFailure(message);
    if (kind == "shared cache"_L1)
        return CacheFailure::shared();
    if (kind == "internet"_L1)
        return InternetFailure(message);
    if (kind == "unauthorized"_L1)
        return UnAuthorizedFailure(message);
    return UnexpectedFailure(message);
}

template <typename T>
QString show(const std::optional<T> &v)
{
    if (!v)
        return u"<absent>"_s;
    if constexpr (std::is_same_v<T, QString>)
        return *v;
    else if constexpr (std::is_same_v<T, bool>)
        return *v ? u"true"_s : u"false"_s;
    else if constexpr (std::is_same_v<T, QList<QString>>)
        return u"["_s + v->join(u", "_s) + u"]"_s;
    else if constexpr (std::is_same_v<T, ComonResponse>)
        return mapText(v->toJson());
    else if constexpr (std::is_same_v<T, QList<ComonResponse>>) {
        Json arr = Json::array();
        for (const ComonResponse &c : *v)
            arr.push_back(c.toJson());
        return mapText(arr);
    } else
        return QString::number(*v);
}

// A data source's answer: a status and body through the choke point's decode, or a transport error.
QCoro::Task<ComonResponse> answer(int status, QByteArray body)
{
    if (status == -1)
        throw NetworkException(NetworkException::Kind::Connection, u"Connection refused"_s);
    if (status == -2)
        throw NetworkException(NetworkException::Kind::Timeout, u"The request timed out"_s);
    co_return ComonResponse::fromJson(decodeReply(u"ack"_s, HttpResponse{status, body}));
}

QString escapedKindName(EscapedError::Kind k)
{
    switch (k) {
    case EscapedError::Kind::Connection:
        return u"Connection"_s;
    case EscapedError::Kind::Timeout:
        return u"Timeout"_s;
    case EscapedError::Kind::Decode:
        return u"Decode"_s;
    case EscapedError::Kind::Other:
        return u"Other"_s;
    }
    return {};
}

struct Dep { };
struct Service {
    std::shared_ptr<Dep> dep;
};
struct Unregistered { };

} // namespace

class TestCoreValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureEquality_data();
    void failureEquality();
    void failureText_data();
    void failureText();
    void serverExceptionText_data();
    void serverExceptionText();

    void jsonReader_data();
    void jsonReader();
    void jsonWriter_data();
    void jsonWriter();
    void mapText_data();
    void mapText();

    void repositoryRule_data();
    void repositoryRule();

    void formComponent_data();
    void formComponent();
    void formFieldsKeepOrder();
    void formRoundTrip_data();
    void formRoundTrip();

    void locatorKinds_data();
    void locatorKinds();
    void locatorChainSharesSingletons();
    void locatorErrors();

    void settings_data();
    void settings();
    void checkoutAddressSetting_data();
    void checkoutAddressSetting();
};

void TestCoreValues::failureEquality_data()
{
    QTest::addColumn<QString>("kindA");
    QTest::addColumn<QString>("messageA");
    QTest::addColumn<QString>("kindB");
    QTest::addColumn<QString>("messageB");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same kind, same message") << "server"
                                             << "Bad"
                                             << "server"
                                             << "Bad" << true;
    QTest::newRow("same kind, other message") << "server"
                                              << "Bad"
                                              << "server"
                                              << "Worse" << false;
    QTest::newRow("server vs cache, same message") << "server"
                                                   << "Cache Failure"
                                                   << "cache"
                                                   << "Cache Failure" << false;
    QTest::newRow("internet vs unauthorized") << "internet"
                                              << "x"
                                              << "unauthorized"
                                              << "x" << false;
    QTest::newRow("the shared cache failure") << "shared cache"
                                              << ""
                                              << "cache"
                                              << "Cache Failure" << true;
    QTest::newRow("message is case-sensitive") << "cache"
                                               << "cache failure"
                                               << "cache"
                                               << "Cache Failure" << false;
}

void TestCoreValues::failureEquality()
{
    QFETCH(QString, kindA);
    QFETCH(QString, messageA);
    QFETCH(QString, kindB);
    QFETCH(QString, messageB);
    QFETCH(bool, equal);

    const Failure a = makeFailure(kindA, messageA);
    const Failure b = makeFailure(kindB, messageB);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    if (equal)
        QCOMPARE(qHash(a), qHash(b));
}

void TestCoreValues::failureText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("server") << "server"
                            << "Invalid credentials"
                            << "ServerFailure";
    QTest::newRow("server, other message") << "server"
                                           << ""
                                           << "ServerFailure";
    QTest::newRow("cache") << "cache"
                           << "Cache Failure"
                           << "CacheFailure";
    QTest::newRow("internet") << "internet"
                              << "offline"
                              << "InternetFailure";
    QTest::newRow("unauthorized") << "unauthorized"
                                  << "Session Expired"
                                  << "UnAuthorizedFailure";
}

void TestCoreValues::failureText()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, text);

    const Failure f = makeFailure(kind, message);
    QCOMPARE(f.toString(), text);
    QCOMPARE(f.message(), message);
}

void TestCoreValues::serverExceptionText_data()
{
    QTest::addColumn<bool>("hasMessage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("no message") << false << ""
                                << "Server Failure";
    QTest::newRow("with message") << true << "Email already exists"
                                  << "Email already exists";
}

void TestCoreValues::serverExceptionText()
{
    QFETCH(bool, hasMessage);
    QFETCH(QString, message);
    QFETCH(QString, text);

    const ServerException e = hasMessage ? ServerException(message) : ServerException();
    QCOMPARE(e.text(), text);
    QCOMPARE(QString::fromUtf8(e.what()), text);
    QCOMPARE(serverFailureFrom(e, false), ServerFailure(text));
}

void TestCoreValues::jsonReader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");    // which reader reads key "k"
    QTest::addColumn<QString>("expected"); // the value's text, "<absent>" or "<type error>"

    const QString absent = u"<absent>"_s;
    const QString typeError = u"<type error>"_s;

    QTest::newRow("text: string") << R"({"k":"abc"})"_ba
                                  << "text"
                                  << "abc";
    QTest::newRow("text: empty string") << R"({"k":""})"_ba
                                        << "text"
                                        << "";
    QTest::newRow("text: null") << R"({"k":null})"_ba
                                << "text" << absent;
    QTest::newRow("text: missing") << R"({"other":"abc"})"_ba
                                   << "text" << absent;
    QTest::newRow("text: number") << R"({"k":7})"_ba
                                  << "text" << typeError;
    QTest::newRow("text: bool") << R"({"k":true})"_ba
                                << "text" << typeError;
    QTest::newRow("text: object") << R"({"k":{}})"_ba
                                  << "text" << typeError;
    QTest::newRow("text: list") << R"({"k":["a"]})"_ba
                                << "text" << typeError;
    QTest::newRow("text: key case matters") << R"({"K":"abc"})"_ba
                                            << "text" << absent;
    QTest::newRow("text: Devanagari") << R"({"k":"नमस्ते"})"_ba
                                      << "text" << u"नमस्ते"_s;

    QTest::newRow("flag: true") << R"({"k":true})"_ba
                                << "flag"
                                << "true";
    QTest::newRow("flag: false") << R"({"k":false})"_ba
                                 << "flag"
                                 << "false";
    QTest::newRow("flag: null") << R"({"k":null})"_ba
                                << "flag" << absent;
    QTest::newRow("flag: missing") << R"({})"_ba
                                   << "flag" << absent;
    QTest::newRow("flag: the text true") << R"({"k":"true"})"_ba
                                         << "flag" << typeError;
    QTest::newRow("flag: 1") << R"({"k":1})"_ba
                             << "flag" << typeError;

    QTest::newRow("integer: 7") << R"({"k":7})"_ba
                                << "integer"
                                << "7";
    QTest::newRow("integer: 2.9 truncates") << R"({"k":2.9})"_ba
                                            << "integer"
                                            << "2";
    QTest::newRow("integer: -2.9 truncates toward zero") << R"({"k":-2.9})"_ba
                                                         << "integer"
                                                         << "-2";
    QTest::newRow("integer: 4.0") << R"({"k":4.0})"_ba
                                  << "integer"
                                  << "4";
    QTest::newRow("integer: 1e3") << R"({"k":1e3})"_ba
                                  << "integer"
                                  << "1000";
    QTest::newRow("integer: null") << R"({"k":null})"_ba
                                   << "integer" << absent;
    QTest::newRow("integer: the text 7") << R"({"k":"7"})"_ba
                                         << "integer" << typeError;
    QTest::newRow("integer: out of range") << R"({"k":1e30})"_ba
                                           << "integer" << typeError;
    QTest::newRow("integer: unsigned beyond int64") << R"({"k":18446744073709551615})"_ba
                                                    << "integer" << typeError;

    QTest::newRow("real: 2.5") << R"({"k":2.5})"_ba
                               << "real"
                               << "2.5";
    QTest::newRow("real: integer") << R"({"k":3})"_ba
                                   << "real"
                                   << "3";
    QTest::newRow("real: the text 2.5") << R"({"k":"2.5"})"_ba
                                        << "real" << typeError;

    QTest::newRow("texts: list") << R"({"k":["a","b"]})"_ba
                                 << "textList"
                                 << "[a, b]";
    QTest::newRow("texts: item not text") << R"({"k":["a",1]})"_ba
                                          << "textList" << typeError;
    QTest::newRow("texts: not a list") << R"({"k":"a"})"_ba
                                       << "textList" << typeError;

    QTest::newRow("record: object") << R"({"k":{"Success":true}})"_ba
                                    << "object"
                                    << "{Success: true, Message: null}";
    QTest::newRow("record: list given") << R"({"k":[{"Success":true}]})"_ba
                                        << "object" << typeError;
    QTest::newRow("record: mistyped inside") << R"({"k":{"Success":"yes"}})"_ba
                                             << "object" << typeError;
    QTest::newRow("records: list") << R"({"k":[{"Success":true},{"Message":"m"}]})"_ba
                                   << "list"
                                   << "[{Success: true, Message: null}, {Success: null, Message: m}]";
    QTest::newRow("records: item not an object") << R"({"k":[{"Success":true},3]})"_ba
                                                 << "list" << typeError;
    QTest::newRow("records: null") << R"({"k":null})"_ba
                                   << "list" << absent;

    QTest::newRow("reader: top level not an object") << R"([{"k":"abc"}])"_ba
                                                     << "text" << typeError;
}

void TestCoreValues::jsonReader()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const Json value = parseJson(json);
    QString got;
    try {
        const JsonReader r(value, "Record");
        if (field == "text"_L1)
            got = show(r.text("k"));
        else if (field == "flag"_L1)
            got = show(r.flag("k"));
        else if (field == "integer"_L1)
            got = show(r.integer("k"));
        else if (field == "real"_L1)
            got = show(r.real("k"));
        else if (field == "textList"_L1)
            got = show(r.textList("k"));
        else if (field == "object"_L1)
            got = show(r.object<ComonResponse>("k"));
        else if (field == "list"_L1)
            got = show(r.list<ComonResponse>("k"));
        else
            QFAIL("unknown field kind");
    } catch (const JsonTypeError &) {
        got = u"<type error>"_s;
    }
    QCOMPARE(got, expected);
}

void TestCoreValues::jsonWriter_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    auto dump = [](const Json &j) { return QByteArray::fromStdString(j.dump()); };

    QTest::newRow("declaration order, absent as null") << dump(JsonWriter()
                                                                   .text("z", u"1"_s)
                                                                   .flag("a", std::nullopt)
                                                                   .integer("m", 3)
                                                                   .real("b", 2.5)
                                                                   .textList("l", QList<QString>{u"x"_s})
                                                                   .text("n", std::nullopt)
                                                                   .take())
                                                       << R"({"z":"1","a":null,"m":3,"b":2.5,"l":["x"],"n":null})"_ba;
    QTest::newRow("nested records")
        << dump(JsonWriter()
                    .object<ComonResponse>("o", ComonResponse{false, u"m"_s})
                    .list<ComonResponse>("ls", QList<ComonResponse>{ComonResponse{true, std::nullopt}})
                    .list<ComonResponse>("none", std::nullopt)
                    .take())
        << R"({"o":{"Success":false,"Message":"m"},"ls":[{"Success":true,"Message":null}],"none":null})"_ba;
    QTest::newRow("acknowledgement read from Success alone")
        << dump(ComonResponse::fromJson(parseJsonObject(R"({"Success":true})"_ba)).toJson())
        << R"({"Success":true,"Message":null})"_ba;
    QTest::newRow("acknowledgement ignores other keys")
        << dump(ComonResponse::fromJson(parseJsonObject(R"({"Message":"m","Extra":1,"Success":false})"_ba)).toJson())
        << R"({"Success":false,"Message":"m"})"_ba;
}

void TestCoreValues::jsonWriter()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TestCoreValues::mapText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");

    QTest::newRow("flat, order kept") << R"({"b":"x","a":null,"n":7,"f":true})"_ba
                                      << "{b: x, a: null, n: 7, f: true}";
    QTest::newRow("nested") << R"({"c":[1,"y",null],"d":{"e":"z"}})"_ba
                            << "{c: [1, y, null], d: {e: z}}";
    QTest::newRow("empty") << R"({})"_ba
                           << "{}";
}

void TestCoreValues::mapText()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QCOMPARE(zen::mapText(parseJsonObject(json)), text);
}

void TestCoreValues::repositoryRule_data()
{
    QTest::addColumn<int>("status"); // -1: connection refused, -2: time-out
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("success") << 200 << R"({"Success":true,"Message":"Done"})"_ba
                             << "value: Done";
    QTest::newRow("unsuccessful with message") << 200 << R"({"Success":false,"Message":"Nope"})"_ba
                                               << "ServerFailure: Nope";
    QTest::newRow("unsuccessful without message") << 200 << R"({"Success":false})"_ba
                                                  << "ServerFailure: Server Failure";
    QTest::newRow("success flag absent") << 200 << R"({"Message":"x"})"_ba
                                         << "ServerFailure: x";
    QTest::newRow("status 500") << 500 << R"({"Success":true})"_ba
                                << "ServerFailure: Server Failure";
    QTest::newRow("status 201 is not 200") << 201 << R"({"Success":true})"_ba
                                           << "ServerFailure: Server Failure";
    QTest::newRow("type error is not a server failure") << 200 << R"({"Success":"true"})"_ba
                                                        << "escaped Decode as UnexpectedFailure: Unexpected error";
    QTest::newRow("malformed body") << 200 << R"({"Success":tru)"_ba
                                    << "escaped Decode as UnexpectedFailure: Unexpected error";
    QTest::newRow("empty body") << 200 << ""_ba
                                << "escaped Decode as UnexpectedFailure: Unexpected error";
    QTest::newRow("not an object") << 200 << "[]"_ba
                                   << "escaped Decode as UnexpectedFailure: Unexpected error";
    QTest::newRow("connection refused") << -1 << ""_ba
                                        << "escaped Connection as InternetFailure: No Internet Connection";
    QTest::newRow("time-out") << -2 << ""_ba
                              << "escaped Timeout as InternetFailure: No Internet Connection";
}

void TestCoreValues::repositoryRule()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);

    zentest::LogCapture log;
    const Result<ComonResponse> r = QCoro::waitFor(successRule(answer(status, body)));
    QString got;
    if (r.hasValue())
        got = u"value: "_s + r.value().message.value_or(QString());
    else if (r.isFailure())
        got = r.failure().toString() + u": "_s + r.failure().message();
    else
        got = u"escaped "_s + escapedKindName(r.escaped().kind) + u" as "_s + r.failureOrEscaped().toString() +
              u": "_s + r.failureOrEscaped().message();
    QCOMPARE(got, outcome);

    // Every outcome but a value is logged at error level by the repository layer.
    bool loggedError = false;
    for (const auto &l : log.all())
        loggedError |= l.type == QtCriticalMsg && l.category == "zenvaro.repository"_L1;
    QCOMPARE(loggedError, !r.hasValue());
}

void TestCoreValues::formComponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("plus") << "a+b"
                          << "a%2Bb"_ba;
    QTest::newRow("ampersand and equals") << "a&b=c"
                                          << "a%26b%3Dc"_ba;
    QTest::newRow("percent") << "100%"
                             << "100%25"_ba;
    QTest::newRow("space") << "two words"
                           << "two+words"_ba;
    QTest::newRow("newline") << "line\nbreak"
                             << "line%0Abreak"_ba;
    QTest::newRow("Devanagari") << u"नम"_s << "%E0%A4%A8%E0%A4%AE"_ba;
    QTest::newRow("unreserved stay") << "Az09-._~"
                                     << "Az09-._~"_ba;
    QTest::newRow("at and slash") << "a@b.c/d"
                                  << "a%40b.c%2Fd"_ba;
    QTest::newRow("empty") << ""
                           << ""_ba;
}

void TestCoreValues::formComponent()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(formEncodeComponent(text), encoded);
}

void TestCoreValues::formFieldsKeepOrder()
{
    // A writer's map becomes fields in its own order; null is sent as an empty value.
    const Json body =
        JsonWriter().text("z", u"p+w=&%"_s).text("a b", u"x"_s).text("none", std::nullopt).integer("n", 5).take();
    QCOMPARE(encodeForm(formFields(body)), "z=p%2Bw%3D%26%25&a+b=x&none=&n=5"_ba);
}

void TestCoreValues::formRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plus") << "a+b";
    QTest::newRow("ampersand") << "tom&jerry";
    QTest::newRow("equals") << "k=v";
    QTest::newRow("percent") << "100% sure";
    QTest::newRow("spaces") << "  two  spaces  ";
    QTest::newRow("newline") << "line one\nline two";
    QTest::newRow("Devanagari") << u"मेरा नाम"_s;
    QTest::newRow("everything") << u"p+a&s=s%w o\nrd नम"_s;
}

void TestCoreValues::formRoundTrip()
{
    QFETCH(QString, value);
    const FormFields fields{{u"first"_s, value}, {value, u"key"_s}, {u"last"_s, u""_s}};
    const auto decoded = devserver::decodeForm(encodeForm(fields));
    QCOMPARE(decoded.size(), fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QCOMPARE(decoded.at(i).first, fields.at(i).first);
        QCOMPARE(decoded.at(i).second, fields.at(i).second);
    }
}

void TestCoreValues::locatorKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("same");
    QTest::addColumn<int>("recipeRuns"); // after two lookups

    QTest::newRow("factory: a new instance per lookup") << "factory" << false << 2;
    QTest::newRow("lazy singleton: made once, at first lookup") << "lazy" << true << 1;
    QTest::newRow("instance: the registered object") << "instance" << true << 0;
}

void TestCoreValues::locatorKinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, same);
    QFETCH(int, recipeRuns);

    ServiceLocator loc;
    int runs = 0;
    auto recipe = [&runs] {
        ++runs;
        return std::make_shared<Dep>();
    };
    const auto existing = std::make_shared<Dep>();
    if (kind == "factory"_L1)
        loc.registerFactory<Dep>(recipe);
    else if (kind == "lazy"_L1)
        loc.registerLazySingleton<Dep>(recipe);
    else
        loc.registerInstance<Dep>(existing);
    QCOMPARE(runs, 0); // registering makes nothing

    const auto a = loc.get<Dep>();
    const auto b = loc.get<Dep>();
    QVERIFY(a && b);
    QCOMPARE(a == b, same);
    QCOMPARE(runs, recipeRuns);
    if (kind == "instance"_L1)
        QCOMPARE(a, existing);
}

void TestCoreValues::locatorChainSharesSingletons()
{
    // A recipe looks its arguments up in the locator: two factory products share one singleton.
    ServiceLocator loc;
    int depRuns = 0;
    loc.registerFactory<Service>([&loc] { return std::make_shared<Service>(Service{loc.get<Dep>()}); });
    loc.registerLazySingleton<Dep>([&depRuns] {
        ++depRuns;
        return std::make_shared<Dep>();
    });

    const auto s1 = loc.get<Service>();
    const auto s2 = loc.get<Service>();
    QVERIFY(s1 != s2);
    QCOMPARE(s1->dep, s2->dep);
    QCOMPARE(depRuns, 1);
}

void TestCoreValues::locatorErrors()
{
    ServiceLocator loc;
    try {
        loc.get<Unregistered>();
        QFAIL("looking up an unregistered type must fail");
    } catch (const ServiceLocatorError &e) {
        const QString what = QString::fromUtf8(e.what());
        QVERIFY2(what.contains("Unregistered"_L1), qPrintable(what));
        QVERIFY2(what.contains("not registered"_L1), qPrintable(what));
    }

    loc.registerLazySingleton<Dep>([] { return std::make_shared<Dep>(); });
    QVERIFY_THROWS_EXCEPTION(ServiceLocatorError, loc.registerFactory<Dep>([] { return std::make_shared<Dep>(); }));
}

void TestCoreValues::settings_data()
{
    QTest::addColumn<QString>("fileVia"); // "", "flag", "flag=", "env" or "xdg"
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // part of the expected error; empty when loading succeeds
    QTest::addColumn<QString>("serviceHost");
    QTest::addColumn<QString>("merchantId");
    QTest::addColumn<QString>("callbackUrl");

    const QString file = u"service-host=https://file.example\n"
                         "payment-merchant-id=M-FILE\n"
                         "payment-callback-url=https://file.example/paid\n"_s;
    const QStringList none;

    QTest::newRow("no source: production values stay empty") << ""
                                                             << "" << none << none << ""
                                                             << ""
                                                             << ""
                                                             << "";
    QTest::newRow("file from --settings") << "flag" << file << none << none << ""
                                          << "https://file.example"
                                          << "M-FILE"
                                          << "https://file.example/paid";
    QTest::newRow("file from --settings=") << "flag=" << file << none << none << ""
                                           << "https://file.example"
                                           << "M-FILE"
                                           << "https://file.example/paid";
    QTest::newRow("file from ZENVARO_SETTINGS") << "env" << file << none << none << ""
                                                << "https://file.example"
                                                << "M-FILE"
                                                << "https://file.example/paid";
    QTest::newRow("file at the XDG default") << "xdg" << file << none << none << ""
                                             << "https://file.example"
                                             << "M-FILE"
                                             << "https://file.example/paid";
    QTest::newRow("environment over file")
        << "flag" << file
        << QStringList{u"ZENVARO_SERVICE_HOST=https://env.example"_s, u"ZENVARO_PAYMENT_MERCHANT_ID=M-ENV"_s} << none
        << ""
        << "https://env.example"
        << "M-ENV"
        << "https://file.example/paid";
    QTest::newRow("command line over environment")
        << "flag" << file
        << QStringList{u"ZENVARO_SERVICE_HOST=https://env.example"_s, u"ZENVARO_PAYMENT_MERCHANT_ID=M-ENV"_s}
        << QStringList{u"--service-host"_s, u"https://cli.example"_s,
                       u"--payment-callback-url=https://cli.example/paid"_s}
        << ""
        << "https://cli.example"
        << "M-ENV"
        << "https://cli.example/paid";
    QTest::newRow("unknown flags are skipped")
        << ""
        << "" << none << QStringList{u"--verbose"_s, u"--payment-merchant-id"_s, u"M-CLI"_s} << ""
        << ""
        << "M-CLI"
        << "";
    QTest::newRow("file value with a comma")
        << "flag" << u"payment-callback-url=https://pay.example/cb?a=1,b=2\n"_s << none << none << ""
        << ""
        << ""
        << "https://pay.example/cb?a=1,b=2";
    QTest::newRow("http on 127.0.0.1") << ""
                                       << "" << none << QStringList{u"--service-host"_s, u"http://127.0.0.1:8080"_s}
                                       << ""
                                       << "http://127.0.0.1:8080"
                                       << ""
                                       << "";
    QTest::newRow("http on localhost") << ""
                                       << "" << none << QStringList{u"--service-host"_s, u"http://localhost:9000"_s}
                                       << ""
                                       << "http://localhost:9000"
                                       << ""
                                       << "";
    QTest::newRow("http on ::1") << ""
                                 << "" << QStringList{u"ZENVARO_SERVICE_HOST=http://[::1]:9000"_s} << none << ""
                                 << "http://[::1]:9000"
                                 << ""
                                 << "";
    QTest::newRow("https with a port") << ""
                                       << "" << none << QStringList{u"--service-host"_s, u"https://api.example:8443"_s}
                                       << ""
                                       << "https://api.example:8443"
                                       << ""
                                       << "";
    QTest::newRow("command line replaces a bad environment value")
        << ""
        << "" << QStringList{u"ZENVARO_SERVICE_HOST=http://api.example"_s}
        << QStringList{u"--service-host"_s, u"https://cli.example"_s} << ""
        << "https://cli.example"
        << ""
        << "";

    auto bad = [&](const char *name, const QString &host, const char *error) {
        QTest::newRow(name) << ""
                            << "" << none << QStringList{u"--service-host"_s, host} << QString::fromLatin1(error) << ""
                            << ""
                            << "";
    };
    bad("http on a public host", u"http://api.example"_s, "loopback");
    bad("http on a look-alike of 127.0.0.1", u"http://127.0.0.1.example.com"_s, "loopback");
    bad("http on a look-alike of localhost", u"http://localhost.example.com"_s, "loopback");
    bad("another scheme", u"ftp://api.example"_s, "scheme must be https");
    bad("no scheme", u"api.example"_s, "scheme and a host");
    bad("credentials in the address", u"https://user:s3cret@api.example"_s, "scheme and a host only");
    bad("a query", u"https://api.example?next=x"_s, "scheme and a host only");
    QTest::newRow("bad host in the file")
        << "flag" << u"service-host=http://api.example\n"_s << none << none << "loopback"
        << ""
        << ""
        << "";
    QTest::newRow("flag without a value") << ""
                                          << "" << none << QStringList{u"--service-host"_s} << "needs a value"
                                          << ""
                                          << ""
                                          << "";
    QTest::newRow("missing settings file")
        << ""
        << "" << none << QStringList{u"--settings"_s, u"/nonexistent/zenvaro.conf"_s} << "does not exist"
        << ""
        << ""
        << "";
}

void TestCoreValues::settings()
{
    QFETCH(QString, fileVia);
    QFETCH(QString, file);
    QFETCH(QStringList, env);
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, serviceHost);
    QFETCH(QString, merchantId);
    QFETCH(QString, callbackUrl);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString xdgFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/zenvaro/zenvaro.conf"_s;
    QVERIFY2(!QFile::exists(xdgFile), "the test's own config directory must start empty");
    const QString path = fileVia == "xdg"_L1 ? xdgFile : dir.filePath(u"zenvaro.conf"_s);
    const auto removeXdg = qScopeGuard([&] { QFile::remove(xdgFile); });
    if (!fileVia.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
    }

    QProcessEnvironment environment;
    for (const QString &kv : env)
        environment.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    if (fileVia == "env"_L1)
        environment.insert(u"ZENVARO_SETTINGS"_s, path);

    QStringList argv{u"zenvaro"_s};
    if (fileVia == "flag"_L1)
        argv << u"--settings"_s << path;
    else if (fileVia == "flag="_L1)
        argv << u"--settings="_s + path;
    argv << args;

    const auto loaded = AppSettings::load(argv, environment);
    if (!error.isEmpty()) {
        QVERIFY2(!loaded, "loading should have failed");
        QVERIFY2(loaded.error().contains(error), qPrintable(loaded.error()));
        QVERIFY2(!loaded.error().contains("s3cret"_L1), qPrintable(loaded.error()));
        return;
    }
    QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error()));
    QCOMPARE(loaded->serviceHost.toString(), serviceHost);
    QCOMPARE(loaded->paymentMerchantId, merchantId);
    QCOMPARE(loaded->paymentCallbackUrl, callbackUrl);
}

void TestCoreValues::checkoutAddressSetting_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QString>("address"); // the loaded address, or the start of the error after "error: "

    const QStringList none;
    auto flag = [](const QString &value) { return QStringList{u"--payment-checkout-url"_s, value}; };
    QTest::newRow("not set") << none << none << u""_s;
    QTest::newRow("https with a path") << flag(u"https://pay.example/theia/checkout"_s) << none
                                       << u"https://pay.example/theia/checkout"_s;
    QTest::newRow("http on a loopback address with a path")
        << flag(u"http://127.0.0.1:8080/gateway/checkout"_s) << none << u"http://127.0.0.1:8080/gateway/checkout"_s;
    QTest::newRow("from the environment")
        << none << QStringList{u"ZENVARO_PAYMENT_CHECKOUT_URL=https://pay.example/checkout"_s}
        << u"https://pay.example/checkout"_s;
    QTest::newRow("http on a public host") << flag(u"http://pay.example/checkout"_s) << none
                                           << u"error: payment-checkout-url: plain http is accepted only"_s;
    QTest::newRow("a query") << flag(u"https://pay.example/checkout?mid=1&key=s3cret"_s) << none
                             << u"error: payment-checkout-url: \"https://pay.example/checkout\" must be a "
                                u"scheme, a host and a path only"_s;
    QTest::newRow("a fragment") << flag(u"https://pay.example/checkout#s3cret"_s) << none
                                << u"error: payment-checkout-url: \"https://pay.example/checkout\" must be a "
                                   u"scheme, a host and a path only"_s;
    QTest::newRow("credentials") << flag(u"https://u:s3cret@pay.example/checkout"_s) << none
                                 << u"error: payment-checkout-url: \"https://pay.example/checkout\" must be"_s;
    QTest::newRow("another scheme") << flag(u"file:///tmp/checkout.html"_s) << none
                                    << u"error: payment-checkout-url: \"file:///tmp/checkout.html\" is not an"_s;
}

void TestCoreValues::checkoutAddressSetting()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    QFETCH(QString, address);
    QProcessEnvironment environment;
    for (const QString &kv : env)
        environment.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    const auto loaded = AppSettings::load(QStringList{u"zenvaro"_s} + args, environment);
    if (address.startsWith("error: "_L1)) {
        QVERIFY2(!loaded, "loading should have failed");
        QVERIFY2(loaded.error().startsWith(address.mid(7)), qPrintable(loaded.error()));
        QVERIFY(!loaded.error().contains("s3cret"_L1));
        return;
    }
    QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error()));
    QCOMPARE(loaded->paymentCheckoutUrl.toString(), address);
}

QTEST_GUILESS_MAIN(TestCoreValues)
#include "tst_core_values.moc"
