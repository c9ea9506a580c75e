// The core's value rules: failure equality and text forms, the strict JSON reader and ordered
// writer, the repository rule, the form encoder, the service locator, the settings sources and the
// command line (read by the core, answered by the client program itself).
#include "core/app_settings/app_settings.h"
#include "core/app_settings/command_line.h"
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
#include "support/test_paths.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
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
    void systemSettingsPaths_data();
    void systemSettingsPaths();
    void systemSettings_data();
    void systemSettings();

    void commandLine_data();
    void commandLine();
    void helpListsEveryOption_data();
    void helpListsEveryOption();
    void clientCommandLine_data();
    void clientCommandLine();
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
    // No system-wide file: a folder of the test's own that holds none.
    environment.insert(u"XDG_CONFIG_DIRS"_s, dir.filePath(u"system"_s));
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

void TestCoreValues::systemSettingsPaths_data()
{
    QTest::addColumn<QString>("dirs"); // XDG_CONFIG_DIRS; "<unset>" leaves it out
    QTest::addColumn<QStringList>("paths");

    const QStringList standard{u"/etc/xdg/zenvaro/zenvaro.conf"_s};
    QTest::newRow("unset: /etc/xdg") << u"<unset>"_s << standard;
    QTest::newRow("empty: /etc/xdg") << u""_s << standard;
    QTest::newRow("two folders, in their order")
        << u"/opt/site/xdg:/etc/xdg"_s << QStringList{u"/opt/site/xdg/zenvaro/zenvaro.conf"_s, standard[0]};
    QTest::newRow("empty entries and a trailing slash")
        << u":/opt/site/xdg/::/usr/local/etc/xdg:"_s
        << QStringList{u"/opt/site/xdg/zenvaro/zenvaro.conf"_s, u"/usr/local/etc/xdg/zenvaro/zenvaro.conf"_s};
    QTest::newRow("relative folders are ignored")
        << u"etc/xdg:/opt/site/xdg:./conf"_s << QStringList{u"/opt/site/xdg/zenvaro/zenvaro.conf"_s};
    QTest::newRow("only relative folders: /etc/xdg") << u"xdg:."_s << standard;
    QTest::newRow("a folder twice is read once") << u"/etc/xdg:/etc/xdg/"_s << standard;
}

void TestCoreValues::systemSettingsPaths()
{
    QFETCH(QString, dirs);
    QFETCH(QStringList, paths);
    QProcessEnvironment environment;
    if (dirs != "<unset>"_L1)
        environment.insert(u"XDG_CONFIG_DIRS"_s, dirs);
    QCOMPARE(AppSettings::systemSettingsPaths(environment), paths);
}

void TestCoreValues::systemSettings_data()
{
    QTest::addColumn<QStringList>("system"); // the file of each system folder, the first folder first;
                                             // "-": the folder holds none
    QTest::addColumn<QString>("userVia");    // the user's file: "", "flag" (--settings) or "xdg"
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // part of the expected error; empty when loading succeeds
    QTest::addColumn<QString>("serviceHost");
    QTest::addColumn<QString>("merchantId");

    const QString system = u"service-host=https://system.example\npayment-merchant-id=M-SYSTEM\n"_s;
    const QString userHost = u"service-host=https://user.example\n"_s;
    const QStringList none;

    QTest::newRow("a system file alone") << QStringList{system} << ""
                                         << "" << none << none << ""
                                         << "https://system.example"
                                         << "M-SYSTEM";
    QTest::newRow("a folder without the file is passed over") << QStringList{u"-"_s, system} << ""
                                                              << "" << none << none << ""
                                                              << "https://system.example"
                                                              << "M-SYSTEM";
    QTest::newRow("the user's default file over the system file, key by key")
        << QStringList{system} << "xdg" << userHost << none << none << ""
        << "https://user.example"
        << "M-SYSTEM";
    QTest::newRow("the file of --settings over the system file, key by key")
        << QStringList{system} << "flag" << userHost << none << none << ""
        << "https://user.example"
        << "M-SYSTEM";
    QTest::newRow("an earlier folder over a later one")
        << QStringList{u"service-host=https://first.example\n"_s, system} << ""
        << "" << none << none << ""
        << "https://first.example"
        << "M-SYSTEM";
    QTest::newRow("environment over the system file")
        << QStringList{system} << ""
        << "" << QStringList{u"ZENVARO_PAYMENT_MERCHANT_ID=M-ENV"_s} << none << ""
        << "https://system.example"
        << "M-ENV";
    QTest::newRow("command line over the system file")
        << QStringList{system} << ""
        << "" << none << QStringList{u"--service-host=https://cli.example"_s} << ""
        << "https://cli.example"
        << "M-SYSTEM";
    QTest::newRow("a bad host in a system file stops the start")
        << QStringList{u"service-host=http://system.example\n"_s} << ""
        << "" << none << none << "loopback"
        << ""
        << "";
    QTest::newRow("the user's good host replaces a system file's bad one")
        << QStringList{u"service-host=http://system.example\npayment-merchant-id=M-SYSTEM\n"_s} << "xdg" << userHost
        << none << none << ""
        << "https://user.example"
        << "M-SYSTEM";
}

void TestCoreValues::systemSettings()
{
    QFETCH(QStringList, system);
    QFETCH(QString, userVia);
    QFETCH(QString, user);
    QFETCH(QStringList, env);
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, serviceHost);
    QFETCH(QString, merchantId);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [](const QString &path, const QString &text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        return f.write(text.toUtf8()) == text.toUtf8().size();
    };
    QStringList folders;
    for (qsizetype i = 0; i < system.size(); ++i) {
        folders << dir.filePath(u"system%1"_s.arg(i));
        QVERIFY(QDir().mkpath(folders.last()));
        if (system[i] != "-"_L1)
            QVERIFY(write(folders.last() + u"/zenvaro/zenvaro.conf"_s, system[i]));
    }
    const QString xdgFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/zenvaro/zenvaro.conf"_s;
    QVERIFY2(!QFile::exists(xdgFile), "the test's own config directory must start empty");
    const auto removeXdg = qScopeGuard([&] { QFile::remove(xdgFile); });
    QStringList argv{u"zenvaro"_s};
    if (userVia == "xdg"_L1) {
        QVERIFY(write(xdgFile, user));
    } else if (userVia == "flag"_L1) {
        QVERIFY(write(dir.filePath(u"user.conf"_s), user));
        argv << u"--settings"_s << dir.filePath(u"user.conf"_s);
    }
    argv << args;

    QProcessEnvironment environment;
    environment.insert(u"XDG_CONFIG_DIRS"_s, folders.join(u':'));
    for (const QString &kv : env)
        environment.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));

    const auto loaded = AppSettings::load(argv, environment);
    if (!error.isEmpty()) {
        QVERIFY2(!loaded, "loading should have failed");
        QVERIFY2(loaded.error().contains(error), qPrintable(loaded.error()));
        return;
    }
    QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error()));
    QCOMPARE(loaded->serviceHost.toString(), serviceHost);
    QCOMPARE(loaded->paymentMerchantId, merchantId);
}

void TestCoreValues::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("kind"); // CommandLineRequest::Kind
    QTest::addColumn<QString>("text");

    const int run = int(CommandLineRequest::Kind::Run);
    const int help = int(CommandLineRequest::Kind::Help);
    const int version = int(CommandLineRequest::Kind::Version);
    const int error = int(CommandLineRequest::Kind::Error);
    const QString helpText = commandLineHelp();
    const QString versionLine = u"zenvaro 9.8.7-test\n"_s;
    const auto refused = [](const QString &what) {
        return u"zenvaro: "_s + what + u"\nTry 'zenvaro --help' for more information.\n"_s;
    };

    QTest::newRow("nothing") << QStringList{} << run << u""_s;
    QTest::newRow("settings, both forms")
        << QStringList{u"--service-host"_s, u"https://api.example"_s, u"--payment-merchant-id=M-1"_s, u"--settings"_s,
                       u"/tmp/z.conf"_s}
        << run << u""_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << help << helpText;
    QTest::newRow("-h") << QStringList{u"-h"_s} << help << helpText;
    QTest::newRow("--help beside a setting")
        << QStringList{u"--service-host=https://api.example"_s, u"--help"_s} << help << helpText;
    QTest::newRow("--version") << QStringList{u"--version"_s} << version << versionLine;
    QTest::newRow("-v") << QStringList{u"-v"_s} << version << versionLine;
    QTest::newRow("an unknown option") << QStringList{u"--verbose"_s} << error
                                       << refused(u"Unknown option 'verbose'."_s);
    QTest::newRow("an unknown option with a value") << QStringList{u"--service-hots=https://api.example"_s} << error
                                                    << refused(u"Unknown option 'service-hots'."_s);
    QTest::newRow("an unknown short option") << QStringList{u"-x"_s} << error << refused(u"Unknown option 'x'."_s);
    QTest::newRow("an unknown option wins over --help")
        << QStringList{u"--help"_s, u"--verbose"_s} << error << refused(u"Unknown option 'verbose'."_s);
    // Before Qt takes its own options out, "-platformtheme" is letters, some unknown: never a --help
    // for its "h".
    QTest::newRow("a word option of Qt is not taken for -h")
        << QStringList{u"-platformtheme"_s, u"gtk3"_s, u"--help"_s} << error
        << refused(u"Unknown options: p, l, a, t, f, o, r, m, t, e, m, e."_s);
    QTest::newRow("a setting without its value")
        << QStringList{u"--service-host"_s} << error << refused(u"Missing value after '--service-host'."_s);
    QTest::newRow("a setting flag with one dash") << QStringList{u"-service-host"_s, u"https://api.example"_s} << error
                                                  << refused(u"Unknown options: s, e, r, i, c, e, -, o, s, t."_s);
}

void TestCoreValues::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const CommandLineRequest request = readCommandLine(QStringList{u"/usr/bin/zenvaro"_s} + args, u"9.8.7-test"_s);
    QCOMPARE(int(request.kind), kind);
    QCOMPARE(request.text, text);
}

// Each option of the help with its value, its environment variable and its settings key; every
// setting the loader reads has one, and the command line takes it.
void TestCoreValues::helpListsEveryOption_data()
{
    QTest::addColumn<QString>("option"); // as the help shows it
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("args"); // a use of the option the command line accepts

    QTest::newRow("help") << u"-h, --help"_s << QStringList{u"help"_s} << QStringList{u"-h"_s};
    QTest::newRow("version") << u"-v, --version"_s << QStringList{u"version"_s} << QStringList{u"--version"_s};
    QTest::newRow("settings") << u"--settings <file>"_s << QStringList{u"Environment: ZENVARO_SETTINGS."_s}
                              << QStringList{u"--settings"_s, u"/tmp/zenvaro.conf"_s};
    for (const AppSettings::Key &k : AppSettings::keys()) {
        const QString name = QString::fromLatin1(k.name);
        QStringList says{u"Environment: %1."_s.arg(AppSettings::environmentName(k.name)),
                         u"Settings key: %1."_s.arg(name), QString::fromUtf8(k.help).chopped(1)};
        if (k.url || k.address)
            says << u"(https; http only for a loopback address)"_s;
        QTest::newRow(k.name) << u"--%1 <%2>"_s.arg(name, QString::fromLatin1(k.value)) << says
                              << QStringList{u"--"_s + name, u"x"_s};
    }
}

void TestCoreValues::helpListsEveryOption()
{
    QFETCH(QString, option);
    QFETCH(QStringList, says);
    QFETCH(QStringList, args);

    // The help's options, one entry each: the line that names an option and the lines below it.
    const QString help = commandLineHelp();
    const QStringList lines = help.split(u'\n');
    const qsizetype begin = lines.indexOf(u"Options:"_s);
    QVERIFY(begin > 0);
    QMap<QString, QString> entries;
    QString current;
    for (qsizetype i = begin + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString line = lines[i].trimmed();
        if (lines[i].startsWith(u"  -"_s)) {
            const qsizetype gap = line.indexOf(u"  "_s);
            QVERIFY2(gap > 0, qPrintable(line));
            current = line.left(gap);
            QVERIFY2(!entries.contains(current), qPrintable(current));
            entries[current] = line.mid(gap).trimmed();
        } else {
            QVERIFY2(!current.isEmpty(), qPrintable(line));
            entries[current] += u' ' + line;
        }
    }
    QCOMPARE(entries.size(), AppSettings::keys().size() + 3);
    QVERIFY2(entries.contains(option), qPrintable(entries.keys().join(u" | "_s)));
    for (const QString &s : says)
        QVERIFY2(entries[option].contains(s), qPrintable(entries[option] + u" lacks "_s + s));
    QVERIFY(readCommandLine(QStringList{u"zenvaro"_s} + args, u"1"_s).kind != CommandLineRequest::Kind::Error);

    // The order the sources win in and where the files are, read as one text.
    const QString flowing = help.simplified();
    for (const char *fragment :
         {"Usage: zenvaro [options]",
          "The command line wins over the environment, the environment over the user's settings file, and that "
          "file over the system-wide settings files.",
          "the environment (ZENVARO_NAME)", "the settings files (name=VALUE)",
          "The user's settings file: the file of --settings, else of ZENVARO_SETTINGS, else "
          "$XDG_CONFIG_HOME/zenvaro/zenvaro.conf (by default ~/.config/zenvaro/zenvaro.conf) when it exists",
          "The system-wide settings files: zenvaro/zenvaro.conf in each folder of $XDG_CONFIG_DIRS (by default "
          "/etc/xdg/zenvaro/zenvaro.conf), read below the user's file; a folder listed earlier wins over a later "
          "one."})
        QVERIFY2(flowing.contains(QLatin1String(fragment)), fragment);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

namespace {

// A value of the build tree's CMake cache ("NAME:TYPE=value").
QString cmakeCacheValue(const QString &name)
{
    QFile cache(zen::test::binaryDir() + u"/CMakeCache.txt"_s);
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    while (!cache.atEnd()) {
        const QString line = QString::fromUtf8(cache.readLine()).trimmed();
        if (line.startsWith(name + u':'))
            return line.section(u'=', 1);
    }
    return {};
}

} // namespace

// The client program answers its command line itself: --help and --version before the window
// system starts (no display at all here; a window would need one), the rest once Qt has taken out
// its own options.
void TestCoreValues::clientCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; empty: no platform and no display
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("errLines"); // the lines of the error output that start with "zenvaro"

    const QString version = u"zenvaro %1\n"_s.arg(cmakeCacheValue(u"CMAKE_PROJECT_VERSION"_s));
    const QStringList hint{u"Try 'zenvaro --help' for more information."_s};
    const QStringList none;
    QTest::newRow("--help without a display") << QStringList{u"--help"_s} << u""_s << 0 << commandLineHelp() << none;
    QTest::newRow("--version without a display") << QStringList{u"--version"_s} << u""_s << 0 << version << none;
    QTest::newRow("-h with a setting, without a display")
        << QStringList{u"--service-host"_s, u"https://api.example"_s, u"-h"_s} << u""_s << 0 << commandLineHelp()
        << none;
    QTest::newRow("an unknown option") << QStringList{u"--verbose"_s} << u"offscreen"_s << 2 << u""_s
                                       << QStringList{u"zenvaro: Unknown option 'verbose'."_s} + hint;
    QTest::newRow("a setting without its value")
        << QStringList{u"--service-host"_s} << u"offscreen"_s << 2 << u""_s
        << QStringList{u"zenvaro: Missing value after '--service-host'."_s} + hint;
    QTest::newRow("Qt's -platform passes, the unknown option does not")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--verbose"_s} << u""_s << 2 << u""_s
        << QStringList{u"zenvaro: Unknown option 'verbose'."_s} + hint;
    QTest::newRow("Qt's options pass with --version")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"--version"_s} << u""_s << 0 << version << none;
}

void TestCoreValues::clientCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QStringList, errLines);

    const QString program = zen::test::binaryDir() + u"/app/zenvaro"_s;
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(program, args);
    QVERIFY2(client.waitForStarted(), qPrintable(client.errorString()));
    // A client that went on to start (or waits for a display) would not leave by itself.
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished();
        QFAIL("the client did not leave");
    }
    const QString err = QString::fromLocal8Bit(client.readAllStandardError());
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(client.exitCode() == exitCode,
             qPrintable(u"exit code %1; error output:\n"_s.arg(client.exitCode()) + err));
    QCOMPARE(QString::fromLocal8Bit(client.readAllStandardOutput()), out);
    QStringList ours;
    for (const QString &line : err.split(u'\n'))
        if (line.startsWith("zenvaro"_L1) || line.startsWith("Try 'zenvaro"_L1))
            ours << line;
    QCOMPARE(ours, errLines);
}

QTEST_GUILESS_MAIN(TestCoreValues)
#include "tst_core_values.moc"
