// The study-module data layer against the in-process stand-in: the seeded modules per category and
// grouping, the request on the wire and in the log, every kind of answer (status, success flag,
// mistyped fields, refused connection, time-out) and the module record's reader and writer.
#include "features/modules/data/datasources/module_remote_datasource.h"
#include "features/modules/data/repositories/module_repository_impl.h"
#include "features/modules/domain/usecases/module_usecases.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/result_names.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

// A column of the data tables: declared before the first use.
Q_DECLARE_METATYPE(zen::modules::SubModuleBody)

using namespace zen;
using namespace zen::modules;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

using zen::test::closedPort;

namespace {

// "value <n modules>", "value without a list", "ServerFailure: <message>" or "escaped <kind>".
QString outcome(const Result<SubModuleResponse> &r)
{
    // A reply may succeed without carrying a list, and that must stay distinct from an empty one:
    // "value without a list" against "value 0".
    if (r.hasValue())
        return r.value().data ? u"value %1"_s.arg(r.value().data->size()) : u"value without a list"_s;
    // The kind goes into the text, so a failure of another kind with the same message does not
    // pass for a server failure.
    if (r.isFailure())
        return (r.failure().kind() == Failure::Kind::Server ? u"ServerFailure: "_s : u"other failure: "_s) +
               r.failure().message();
    // What remains is an error that was not turned into a failure, such as a decoding error or a
    // time-out; its kind is named, as in "escaped Decode".
    return u"escaped "_s + zen::test::escapedName(r.escaped().kind);
}

// Builds the chain of client, data source and repository by hand, past the locator, so that a test
// can choose the host and the time limit.
std::shared_ptr<ModuleRepository> repositoryAt(const QUrl &host, int timeoutMs)
{
    return std::make_shared<ModuleRepositoryImpl>(
        std::make_shared<ModuleRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(host, timeoutMs)));
}

const SubModuleBody TopicWise{u"8"_s, u"indivisual"_s, u"support_notes"_s};

} // namespace

class TestModulesData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

private Q_SLOTS:
    // Qt Test calls this before every test and every data row, so an answer overridden for one row
    // does not carry over to the next.
    void init() { fx = std::make_unique<ServiceFixture>(5000); }
    // Also runs after a failed test, so the next fixture starts with the old one gone.
    void cleanup() { fx.reset(); }

    void seededModules_data()
    {
        QTest::addColumn<QString>("catid");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        // The same category appears with both groupings and with different ids, so a request that
        // lost its type or category would be noticed.
        QTest::newRow("8 combo") << u"8"_s << u"combo"_s << QStringList{u"701"_s, u"702"_s, u"703"_s};
        QTest::newRow("8 topic-wise") << u"8"_s << u"indivisual"_s << QStringList{u"711"_s, u"712"_s, u"713"_s};
        QTest::newRow("9 combo") << u"9"_s << u"combo"_s << QStringList{u"721"_s};
        QTest::newRow("9 topic-wise") << u"9"_s << u"indivisual"_s << QStringList{u"731"_s};
        // Nothing found is still a success: the test insists on a list being there, and it has to
        // be empty.
        QTest::newRow("a category without modules") << u"11"_s << u"combo"_s << QStringList{};
    }
    void seededModules()
    {
        QFETCH(QString, catid);
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        const auto r = QCoro::waitFor(sl.get<GetSubModulesData>()->call({catid, type, u"support_notes"_s}));
        QVERIFY(r.hasValue());
        QVERIFY(r.value().data);
        QStringList got;
        for (const SubModuleData &m : *r.value().data) {
            got << m.id.value_or(QString());
            // Each module must carry the category that was asked for, not just an expected id.
            QCOMPARE(m.catId, std::optional(catid));
            // Every field is there, as text; the cover is one of the stand-in's own pictures.
            QVERIFY(m.producttitle && m.productdescription && m.price && m.discountprice && m.isbnNo &&
                    m.deliveryCharge);
            QVERIFY2(m.image && m.image->startsWith(fx->server->baseUrl().toString() + u"/media/covers/module_"_s),
                     qPrintable(m.image.value_or(QString())));
            QNetworkAccessManager nam;
            std::unique_ptr<QNetworkReply> picture(nam.get(QNetworkRequest(QUrl(*m.image))));
            // Waits with the event loop running, without which the reply could not finish; after
            // five seconds the row fails instead of hanging.
            QVERIFY(QTest::qWaitFor([&] { return picture->isFinished(); }, 5000));
            // The first bytes of the PNG signature. An error page in place of the picture would
            // not start with them.
            QVERIFY2(picture->readAll().startsWith("\x89PNG"), qPrintable(*m.image));
        }
        // Compares the lists as they stand, so the order of the modules counts as well.
        QCOMPARE(got, ids);
    }

    void seededPrices()
    {
        const auto r = QCoro::waitFor(sl.get<GetSubModulesData>()->call(TopicWise));
        // The order of the conditions matters: success, then the presence of the list, then its
        // size, each needed before the next can be read. The size of three covers the at() calls
        // below.
        QVERIFY(r.hasValue() && r.value().data && r.value().data->size() == 3);
        const SubModuleData &polity = r.value().data->at(0);
        QCOMPARE(polity.price, std::optional(u"300"_s));
        QCOMPARE(polity.discountprice, std::optional(u"250"_s));
        QCOMPARE(polity.deliveryCharge, std::optional(u"50"_s));
        QCOMPARE(r.value().data->at(1).discountprice, std::optional(u"0.00"_s)); // FREE
        // Prices stay the text that was sent: "99.9" is not padded to two decimals, nor is "0.00"
        // above shortened.
        QCOMPARE(r.value().data->at(2).discountprice, std::optional(u"99.9"_s));
    }

    void theRequest()
    {
        // Has to exist before the call, or the request's log lines would be missed.
        zentest::LogCapture log;
        QVERIFY(QCoro::waitFor(sl.get<GetSubModulesData>()->call(TopicWise)).hasValue());
        const auto request = fx->lastRequest(u"get_studymaterial"_s);
        QCOMPARE(request.method, u"POST"_s);
        // The body is form-encoded, and comparing it as bytes fixes the order of the fields too.
        QCOMPARE(request.body, "catid=8&type=indivisual&product_type=support_notes"_ba);
        QCOMPARE(request.contentType, "application/x-www-form-urlencoded"_ba);
        // Comparing with a list of one also shows that the body is logged a single time, at debug
        // level.
        QCOMPARE(log.startingWith(u"BODY: "_s, QtDebugMsg),
                 QStringList{u"BODY: {catid: 8, type: indivisual, product_type: support_notes}"_s});
        QCOMPARE(log.startingWith(u"RESPONSE: 200 || {\"data\":[{\"id\":\"711\""_s, QtDebugMsg).size(), 1);
    }

    void answers_data()
    {
        // The two connection modes do not use the status and body columns; their rows fill them in
        // because each row needs a value per column.
        QTest::addColumn<QString>("mode"); // "override", "refused" or "timeout"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        auto row = [](const char *name, int status, QByteArray body, const char *expected) {
            QTest::newRow(name) << u"override"_s << status << body << QString::fromLatin1(expected);
        };
        row("Success true without data", 200, R"({"Success":true})"_ba, "value without a list");
        row("Success true, an empty list", 200, R"({"data":[],"Success":true})"_ba, "value 0");
        // The status outranks the body: a 500 is a failure even when the body claims success, and
        // the message is then the default one.
        row("500 that says Success true", 500, R"({"Success":true,"data":[]})"_ba, "ServerFailure: Server Failure");
        row("Success false with a message", 200, R"({"Success":false,"Message":"No modules"})"_ba,
            "ServerFailure: No modules");
        row("Success false without a message", 200, R"({"Success":false})"_ba, "ServerFailure: Server Failure");
        // Null counts as not successful rather than as a wrong type, so the server's message is
        // still used. The next row shows the same for a missing flag, with the default text.
        row("Success null", 200, R"({"Success":null,"Message":"Maybe"})"_ba, "ServerFailure: Maybe");
        row("no Success", 200, R"({"data":[]})"_ba, "ServerFailure: Server Failure");
        // Types are not converted: the text "true" is no flag, and a price of 250 without quotes
        // is an error just the same. Such replies escape as decoding errors instead of becoming
        // server failures.
        row("Success as text", 200, R"({"Success":"true"})"_ba, "escaped Decode");
        row("a numeric price", 200, R"({"data":[{"id":"1","price":250}],"Success":true})"_ba, "escaped Decode");
        row("a boolean field", 200, R"({"data":[{"isbn_no":false}],"Success":true})"_ba, "escaped Decode");
        row("data not a list", 200, R"({"data":{"id":"1"},"Success":true})"_ba, "escaped Decode");
        row("a list of texts", 200, R"({"data":["701"],"Success":true})"_ba, "escaped Decode");
        // The message's type matters on the failing path too: a number there gives a decoding
        // error, not a failure reading "404".
        row("a numeric message", 200, R"({"Success":false,"Message":404})"_ba, "escaped Decode");
        // Valid JSON, but not an object. The HTML row after it is not JSON at all, and both end
        // the same way despite status 200.
        row("null", 200, "null"_ba, "escaped Decode");
        row("HTML", 200, "<html><body>502 Bad Gateway</body></html>"_ba, "escaped Decode");
        QTest::newRow("refused connection") << u"refused"_s << 0 << QByteArray() << u"escaped Connection"_s;
        QTest::newRow("time-out") << u"timeout"_s << 200 << QByteArray() << u"escaped Timeout"_s;
    }
    void answers()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        std::shared_ptr<ModuleRepository> repo = sl.get<ModuleRepository>();
        if (mode == "refused"_L1)
            repo = repositoryAt(closedPort(), 3000);
        if (mode == "timeout"_L1) {
            // The client gives up after 300 ms while the answer is held back for 3000, so the
            // time-out comes first by a wide margin.
            repo = repositoryAt(fx->server->baseUrl(), 300);
            fx->server->setOverride(u"get_studymaterial"_s, {200, std::nullopt, 3000});
        }
        if (mode == "override"_L1)
            fx->server->setOverride(u"get_studymaterial"_s, {status, body, 0});
        QCOMPARE(outcome(QCoro::waitFor(repo->getSubModuleData(TopicWise))), expected);
    }

    void standInRefusals_data()
    {
        QTest::addColumn<SubModuleBody>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another grouping")
            << SubModuleBody{u"8"_s, u"individual"_s, u"support_notes"_s} << u"ServerFailure: Invalid type"_s;
        // The grouping is a valid one here, so the refusal can come from the product type alone.
        QTest::newRow("another product type")
            << SubModuleBody{u"8"_s, u"combo"_s, u"study_material"_s} << u"ServerFailure: Invalid product type"_s;
    }
    void standInRefusals()
    {
        QFETCH(SubModuleBody, body);
        QFETCH(QString, expected);
        QCOMPARE(outcome(QCoro::waitFor(sl.get<GetSubModulesData>()->call(body))), expected);
    }

    void moduleRecord()
    {
        // One record covers four cases: keys out of order, an explicit null, fields that are
        // absent and a key the record does not know.
        const Json json = Json::parse(R"({"isbn_no":"978","id":"9","discountprice":null,"extra":1})");
        const SubModuleData m = SubModuleData::fromJson(json);
        QCOMPARE(m.id, std::optional(u"9"_s));
        QCOMPARE(m.isbnNo, std::optional(u"978"_s));
        // An explicit null and, in the next line, a missing key both read as no value.
        QVERIFY(!m.discountprice);
        QVERIFY(!m.price);
        // The writer uses its own fixed key order and writes null for fields without a value; the
        // unknown "extra" is dropped. The difference between null and missing is therefore lost on
        // the way through.
        QCOMPARE(toQString(m.toJson().dump()),
                 uR"({"id":"9","cat_id":null,"producttitle":null,"productdescription":null,"image":null,)"
                 uR"("price":null,"discountprice":null,"isbn_no":"978","delivery_charge":null})"_s);
        QCOMPARE(m.toString(), u"{id: 9, cat_id: null, producttitle: null, productdescription: null, image: null, "
                               u"price: null, discountprice: null, isbn_no: 978, delivery_charge: null}"_s);
        // The reply writes its list as held, like the other list replies.
        const SubModuleResponse reply{QList<SubModuleData>{m}, true, u"ok"_s};
        // The 24 characters reach just into the second key, enough to show that the list comes
        // first and its records are written in full form.
        QCOMPARE(toQString(reply.toJson().dump()).left(24), u"{\"data\":[{\"id\":\"9\",\"cat_"_s);
        // Holds only if the nulls written for empty fields are read back as empty.
        QCOMPARE(SubModuleResponse::fromJson(reply.toJson()), reply);
        // A module travels as a route's extra object.
        QCOMPARE(QVariant::fromValue(m).value<SubModuleData>(), m);
    }

    void theChainIsMadeOnceByTheLocator()
    {
        // Compares pointers: asking twice must give the same object. The next line adds that the
        // use case holds the locator's repository and not one of its own.
        QCOMPARE(sl.get<GetSubModulesData>(), sl.get<GetSubModulesData>());
        QCOMPARE(sl.get<GetSubModulesData>()->repository(), sl.get<ModuleRepository>());
        QCOMPARE(sl.get<ModuleRepository>(), sl.get<ModuleRepository>());
        QCOMPARE(sl.get<ModuleRemoteDataSource>(), sl.get<ModuleRemoteDataSource>());
    }
};

// A core application without a GUI is enough: the tests need an event loop for the network but
// draw nothing, so they run without a display.
QTEST_GUILESS_MAIN(TestModulesData)
#include "tst_modules_data.moc"
