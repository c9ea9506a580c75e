// The records of the about pages, the notifications and the order history: what each reader makes
// of the service's JSON (null elements, the two lenient order keys, the strict keys that fail the
// whole read) and the exact maps the writers produce.
#include "features/about/data/model/organistion_request_model.h"
#include "features/about/data/model/organistion_response_model.h"
#include "features/my_transaction/data/model/transaction_request_model.h"
#include "features/my_transaction/data/model/transaction_response_model.h"
#include "features/notification/data/model/notifaction_request_model.h"
#include "features/notification/data/model/notifaction_response_model.h"

#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// The reply read by the named feature's reader and written back (compact), or "type error".
QString readBack(const QString &feature, const QByteArray &json)
{
    // The parse stands outside the try, so what it throws for malformed text is not turned into
    // "type error". The rows must therefore hold valid JSON, and what varies is its shape.
    const Json value = Json::parse(json.constBegin(), json.constEnd());
    try {
        // Each branch reads and writes in one go, so a single text comparison covers both
        // directions. For "about", {"data":[null],"Success":true} comes back with one section of
        // three nulls and an added "Message":null.
        if (feature == "about"_L1)
            return toQString(about::OrganistionResponseModel::fromJson(value).toJson().dump());
        if (feature == "notification"_L1)
            return toQString(notification::NotifictionResponseModel::fromJson(value).toJson().dump());
        if (feature == "transaction"_L1)
            return toQString(transaction::TransactionResponsemodel::fromJson(value).toJson().dump());
    } catch (const JsonTypeError &) {
        // A wrong type anywhere in the reply ends here, and nothing of the elements read before it
        // is returned. Other kinds of exception pass through and end the test.
        return u"type error"_s;
    }
    // No row expects this text, so a row with a mistyped feature name fails instead of passing
    // unnoticed.
    return u"unknown feature"_s;
}

// The writers give every key even when its field is empty. Expectations are compared as text, so
// the order of the keys counts as well as their values.
const char *const EmptySection = R"({"id":null,"title":null,"page_content":null})";
// All nine fields are plain optionals here, so each one is a JSON null. The adjacent literals join
// into one text without a space between them.
const char *const EmptyNotification =
    R"({"user_id":null,"id":null,"device_token":null,"title":null,"description":null,"image":null,)"
    R"("read_status":null,"send":null,"timestamp":null})";
// The two lenient keys differ from the rest: with nothing read into them they hold the text
// "null", quotes included, not a JSON null. A default-made record writes the same, as the row
// "TransactionData, empty" checks.
const char *const EmptyOrder =
    R"({"orderid":null,"name":null,"type":null,"orderdate":null,"orderamount":null,"expiration_date":null,)"
    R"("transaction_id":"null","order_status":null,"fail_reason":"null","message":null})";

// Puts the expected list into the envelope the writers produce. With the default rest, reply("[]")
// gives {"data":[],"Success":true,"Message":null}, which suits inputs that say Success true and
// leave Message out.
QString reply(const char *data, const char *rest = R"("Success":true,"Message":null)")
{
    // The text is joined by hand and not by a Json object, so an expectation does not depend on
    // the writer it is compared with.
    return u"{\"data\":"_s + QString::fromUtf8(data) + u","_s + QString::fromUtf8(rest) + u"}"_s;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which QTest then runs
// once per row. readers goes from JSON to JSON, lenientKeys looks at the record's fields in
// between, and writers starts from records built by hand.
class TestInfoModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs the slots by name, so a test and its _data slot have to be renamed together.
    void readers_data();
    void readers();
    void lenientKeys_data();
    void lenientKeys();
    void writers_data();
    void writers();
};

// The loop adds the rows that hold for all three features. The rows after it cover what differs:
// null replies, key order and the strict types of individual fields.
void TestInfoModels::readers_data()
{
    // The values streamed into a row must follow the order and the types of these columns.
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    const QString typeError = u"type error"_s;
    // Three features times eleven rows make 33. The feature's name in front of each tag keeps the
    // tags distinct.
    for (const char *f : {"about", "notification", "transaction"}) {
        const QString feature = QString::fromLatin1(f);
        const char *empty = feature == "about"_L1          ? EmptySection
                            : feature == "notification"_L1 ? EmptyNotification
                                                           : EmptyOrder;
        // The temporary byte array lives until the end of the whole expression, so its pointer is
        // still valid while reply copies the text.
        QTest::addRow("%s: a null element is an empty record", f)
            << feature << R"({"data":[null],"Success":true})"_ba
            << reply(QByteArray("[").append(empty).append("]").constData());
        // A missing list is written as null, the same as an explicit null, while an empty list
        // stays []. The pages show different things for the two, so the difference must survive
        // the reader.
        QTest::addRow("%s: no data: no list", f) << feature << R"({"Success":true,"Message":"ok"})"_ba
                                                 << R"({"data":null,"Success":true,"Message":"ok"})";
        QTest::addRow("%s: null data: no list", f) << feature << R"({"data":null,"Success":false})"_ba
                                                   << R"({"data":null,"Success":false,"Message":null})";
        QTest::addRow("%s: an empty list stays a list", f)
            << feature << R"({"data":[],"Success":true})"_ba << reply("[]");
        // A missing Success is null and not false, so the field has three states.
        QTest::addRow("%s: an empty object", f) << feature << "{}"_ba
                                                << R"({"data":null,"Success":null,"Message":null})";
        // An object where the list belongs is refused, even an empty one. An element may be null
        // or an object, but a text or a nested list fails the read.
        QTest::addRow("%s: data an object", f) << feature << R"({"data":{},"Success":true})"_ba << typeError;
        QTest::addRow("%s: a text element", f) << feature << R"({"data":["x"],"Success":true})"_ba << typeError;
        QTest::addRow("%s: a list element", f) << feature << R"({"data":[[]],"Success":true})"_ba << typeError;
        // Success takes a JSON boolean or null. Neither the text "true" nor the number 1 is
        // converted.
        QTest::addRow("%s: Success as a text", f) << feature << R"({"Success":"true"})"_ba << typeError;
        QTest::addRow("%s: Success as a number", f) << feature << R"({"Success":1})"_ba << typeError;
        QTest::addRow("%s: a numeric Message", f) << feature << R"({"Success":false,"Message":404})"_ba << typeError;
    }

    // A null reply: the page reply must be an object; notifications and orders read it as empty.
    QTest::newRow("about: a null reply") << u"about"_s << "null"_ba << typeError;
    // The expected text is the same as for an empty object, so the code behind these two readers
    // can't tell a null reply from {}.
    QTest::newRow("notification: a null reply") << u"notification"_s << "null"_ba
                                                << R"({"data":null,"Success":null,"Message":null})";
    QTest::newRow("transaction: a null reply") << u"transaction"_s << "null"_ba
                                               << R"({"data":null,"Success":null,"Message":null})";

    // The HTML passes through unchanged, and a null title comes back as null rather than as an
    // empty text.
    QTest::newRow("about: sections in order, a null title kept")
        << u"about"_s
        << R"({"data":[{"id":"241","title":"Founder","page_content":"<p>a</p>"},{"id":"242","title":null,"page_content":"<b>b</b>"}],"Success":true,"Message":"Page found"})"_ba
        << R"({"data":[{"id":"241","title":"Founder","page_content":"<p>a</p>"},{"id":"242","title":null,"page_content":"<b>b</b>"}],"Success":true,"Message":"Page found"})";
    // "slug" and "extra" disappear in the written text, while the known keys that were missing, id
    // and page_content, appear as null.
    QTest::newRow("about: unknown keys are ignored")
        << u"about"_s << R"({"data":[{"slug":"x","title":"T"}],"extra":1,"Success":true})"_ba
        << reply(R"([{"id":null,"title":"T","page_content":null}])");
    QTest::newRow("about: a numeric section id")
        << u"about"_s << R"({"data":[{"id":24}],"Success":true})"_ba << typeError;
    QTest::newRow("about: a numeric title") << u"about"_s << R"({"data":[{"title":7}],"Success":true})"_ba << typeError;
    QTest::newRow("about: an object as content")
        << u"about"_s << R"({"data":[{"page_content":{"html":"x"}}],"Success":true})"_ba << typeError;
    // The first element is good and the null one would be accepted too, but the boolean title in
    // the third throws and no partial list comes back.
    QTest::newRow("about: one bad section fails the whole reply")
        << u"about"_s << R"({"data":[{"title":"ok"},null,{"title":false}],"Success":true})"_ba << typeError;

    // The input has the keys in the reverse of the written order, so the row also shows that the
    // order comes from the writer. The empty image stays "" and does not become null.
    QTest::newRow("notification: all nine texts")
        << u"notification"_s
        << R"({"data":[{"timestamp":"2 days ago","send":"1","read_status":"0","image":"","description":"<p>d</p>","title":"T","device_token":"tok","id":"7","user_id":"1001"}],"Success":true,"Message":"m"})"_ba
        << R"({"data":[{"user_id":"1001","id":"7","device_token":"tok","title":"T","description":"<p>d</p>","image":"","read_status":"0","send":"1","timestamp":"2 days ago"}],"Success":true,"Message":"m"})";
    QTest::newRow("notification: a numeric id")
        << u"notification"_s << R"({"data":[{"id":7,"title":"T"}],"Success":true})"_ba << typeError;
    // read_status holds a flag but travels as a text such as "0". Both the number 0 here and the
    // boolean in the next row are refused.
    QTest::newRow("notification: a numeric read_status")
        << u"notification"_s << R"({"data":[{"id":"7","read_status":0}],"Success":true})"_ba << typeError;
    QTest::newRow("notification: a boolean read_status")
        << u"notification"_s << R"({"data":[{"read_status":false}],"Success":true})"_ba << typeError;
    QTest::newRow("notification: a numeric user_id")
        << u"notification"_s << R"({"data":[{"user_id":1001}],"Success":true})"_ba << typeError;
    QTest::newRow("notification: an object as image")
        << u"notification"_s << R"({"data":[{"image":{"src":"x"}}],"Success":true})"_ba << typeError;
    QTest::newRow("notification: a bad second item fails the whole reply")
        << u"notification"_s << R"({"data":[{"id":"1"},{"id":2}],"Success":true})"_ba << typeError;

    // The number 20261002001 is too large for 32 bits and must come out digit for digit as the
    // text "20261002001". The null expiration_date stays a JSON null, because that key is strict.
    QTest::newRow("transaction: the ten keys, lenient ones as their text")
        << u"transaction"_s
        << R"({"data":[{"message":"<p>m</p>","fail_reason":"Declined","order_status":"Failed","transaction_id":20261002001,"expiration_date":null,"orderamount":"499.00","orderdate":"2026-10-02","type":"video","name":"Course","orderid":"50011"}],"Success":true,"Message":"Orders found"})"_ba
        << R"({"data":[{"orderid":"50011","name":"Course","type":"video","orderdate":"2026-10-02","orderamount":"499.00","expiration_date":null,"transaction_id":"20261002001","order_status":"Failed","fail_reason":"Declined","message":"<p>m</p>"}],"Success":true,"Message":"Orders found"})";
    // An amount has to be a text such as "499.00". A whole number and, in the next row, a real are
    // both refused.
    QTest::newRow("transaction: a numeric orderamount")
        << u"transaction"_s << R"({"data":[{"orderamount":499}],"Success":true})"_ba << typeError;
    QTest::newRow("transaction: a real orderamount")
        << u"transaction"_s << R"({"data":[{"orderamount":499.5}],"Success":true})"_ba << typeError;
    QTest::newRow("transaction: a numeric orderid")
        << u"transaction"_s << R"({"data":[{"orderid":50011}],"Success":true})"_ba << typeError;
    QTest::newRow("transaction: a numeric message")
        << u"transaction"_s << R"({"data":[{"message":1}],"Success":true})"_ba << typeError;
    // The number 5 for transaction_id would be accepted by itself, but the boolean order_status in
    // the same order still fails the whole reply.
    QTest::newRow("transaction: a lenient key does not excuse a strict one")
        << u"transaction"_s << R"({"data":[{"transaction_id":5,"order_status":true}],"Success":true})"_ba << typeError;
}

void TestInfoModels::readers()
{
    QFETCH(QString, feature);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QCOMPARE(readBack(feature, json), expected);
}

void TestInfoModels::lenientKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // the JSON text of the value; empty: the key is missing
    QTest::addColumn<QString>("expected");

    // The text is that of the parsed value written again, not the source text, so 12.50 gives
    // "12.5" and 1e20 gives "1e+20". Texts are taken without their quotes. A null, a missing key
    // and the text "null" all end as the same text. The value for "an empty text" is two quote
    // characters, so it is not taken for the missing case.
    const struct {
        const char *name;
        QByteArray value;
        const char *expected;
    } rows[] = {
        {"an integer", "20261002001", "20261002001"},
        {"zero", "0", "0"},
        {"a negative integer", "-42", "-42"},
        {"a large unsigned integer", "18446744073709551615", "18446744073709551615"},
        {"a whole real", "12.0", "12.0"},
        {"a real with a trailing zero", "12.50", "12.5"},
        {"a fraction", "0.1", "0.1"},
        {"a large real", "1e20", "1e+20"},
        {"true", "true", "true"},
        {"false", "false", "false"},
        {"a text", R"("TXN-8842-ZX")", "TXN-8842-ZX"},
        {"a text of digits", R"("0012")", "0012"},
        {"an empty text", R"("")", ""},
        {"the text null", R"("null")", "null"},
        {"a text with quotes and HTML", R"("<b>\"x\"</b>")", R"(<b>"x"</b>)"},
        {"an object, compact and in its order", R"({ "b": 1, "a": [true, null] })", R"({"b":1,"a":[true,null]})"},
        {"a list", R"([1, "x", 2.50])", R"([1,"x",2.5])"},
        {"an empty object", "{}", "{}"},
        {"null", "null", "null"},
        {"missing", "", "null"},
    };
    // The same twenty values run through both lenient keys, which makes 40 rows and holds the two
    // keys to one behaviour.
    for (const char *key : {"transaction_id", "fail_reason"})
        for (const auto &row : rows)
            QTest::addRow("%s: %s", key, row.name)
                << QString::fromLatin1(key) << row.value << QString::fromUtf8(row.expected);
}

void TestInfoModels::lenientKeys()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    Json order = Json::object();
    order["orderid"] = "1";
    // With an empty value the key is left out altogether, which is a different input from a key
    // that holds null, although both are expected to read as "null".
    if (!value.isEmpty())
        order[key.toStdString()] = Json::parse(value.constBegin(), value.constEnd());
    // Json::array states the one-element list explicitly, so the braces around the single order
    // can't be read in another way.
    const Json reply = {{"data", Json::array({order})}, {"Success", true}};
    const auto read = transaction::TransactionResponsemodel::fromJson(reply);
    // Checked first because first() needs a list that is not empty.
    QVERIFY(read.data && read.data->size() == 1);
    const transaction::TransactionData &o = read.data->first();
    // The lenient key that the row does not set is looked at as well, so a value that landed in
    // the wrong field would be noticed.
    const QString &other = key == "transaction_id"_L1 ? o.failReason : o.transactionId;
    QCOMPARE(key == "transaction_id"_L1 ? o.transactionId : o.failReason, expected);
    QCOMPARE(other, u"null"_s); // the other lenient key was missing
    // The writer gives the text as a JSON text, whatever came in.
    QCOMPARE(toQString(o.toJson()[key.toStdString()].dump()), toQString(Json(expected.toStdString()).dump()));
}

// The writers run here, while the table is filled, and writers() compares finished texts. An
// exception from a toJson therefore surfaces in this slot and not in the row it belongs to.
void TestInfoModels::writers_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    using namespace zen::about;
    using namespace zen::notification;
    using namespace zen::transaction;

    // The requests: one form field each.
    QTest::newRow("OrganistionRequestModel")
        << toQString(OrganistionRequestModel{u"24"_s}.toJson().dump()) << R"({"id":"24"})";
    QTest::newRow("NotifictionRequestModel")
        << toQString(NotifictionRequestModel{u"1001"_s}.toJson().dump()) << R"({"user_id":"1001"})";
    // The order request spells its key "userid", while the notification request uses "user_id".
    // The two are not interchangeable.
    QTest::newRow("TransactionRequestModel")
        << toQString(TransactionRequestModel{u"0"_s}.toJson().dump()) << R"({"userid":"0"})";

    // The values go by the order of the record's fields. The empty optional in the middle shows
    // that an unset title is written as null and not left out.
    const AboutData section{u"241"_s, std::nullopt, u"<p>x</p>"_s};
    QTest::newRow("AboutData, empty") << toQString(AboutData{}.toJson().dump()) << EmptySection;
    QTest::newRow("AboutData") << toQString(section.toJson().dump())
                               << R"({"id":"241","title":null,"page_content":"<p>x</p>"})";
    QTest::newRow("OrganistionResponseModel, empty")
        << toQString(OrganistionResponseModel{}.toJson().dump()) << R"({"data":null,"Success":null,"Message":null})";
    // A filled record beside an empty one shows that each element is written by itself, and false
    // shows that Success is not confused with its unset state, null.
    QTest::newRow("OrganistionResponseModel")
        << toQString(OrganistionResponseModel{QList<AboutData>{section, AboutData{}}, false, u"m"_s}.toJson().dump())
        << R"({"data":[{"id":"241","title":null,"page_content":"<p>x</p>"},)" + QString::fromLatin1(EmptySection) +
               R"(],"Success":false,"Message":"m"})";

    // All nine values differ from each other, so two fields exchanged in the record or in its
    // writer would change the written text.
    const NotifictionData note{u"1001"_s, u"7"_s, u"tok"_s, u"T"_s, u"<p>d</p>"_s, u""_s, u"0"_s, u"1"_s, u"now"_s};
    QTest::newRow("NotifictionData, empty") << toQString(NotifictionData{}.toJson().dump()) << EmptyNotification;
    QTest::newRow("NotifictionData")
        << toQString(note.toJson().dump())
        << R"({"user_id":"1001","id":"7","device_token":"tok","title":"T","description":"<p>d</p>","image":"",)"
           R"("read_status":"0","send":"1","timestamp":"now"})";
    QTest::newRow("NotifictionResponseModel, empty")
        << toQString(NotifictionResponseModel{}.toJson().dump()) << R"({"data":null,"Success":null,"Message":null})";
    QTest::newRow("NotifictionResponseModel, an empty list")
        << toQString(NotifictionResponseModel{QList<NotifictionData>{}, true, std::nullopt}.toJson().dump())
        << R"({"data":[],"Success":true,"Message":null})";

    // The fields are set by name and the others left alone: name, type and the like are written as
    // null, but failReason, which is lenient, comes out as the text "null".
    TransactionData order;
    order.orderid = u"50011"_s;
    order.orderamount = u"499.00"_s;
    order.transactionId = u"20261002001"_s;
    order.message = u"<p>m</p>"_s;
    QTest::newRow("TransactionData, empty") << toQString(TransactionData{}.toJson().dump()) << EmptyOrder;
    QTest::newRow("TransactionData")
        << toQString(order.toJson().dump())
        << R"({"orderid":"50011","name":null,"type":null,"orderdate":null,"orderamount":"499.00",)"
           R"("expiration_date":null,"transaction_id":"20261002001","order_status":null,"fail_reason":"null",)"
           R"("message":"<p>m</p>"})";
    QTest::newRow("TransactionResponsemodel, empty")
        << toQString(TransactionResponsemodel{}.toJson().dump()) << R"({"data":null,"Success":null,"Message":null})";
    QTest::newRow("TransactionResponsemodel")
        << toQString(TransactionResponsemodel{QList<TransactionData>{TransactionData{}}, true, u"ok"_s}.toJson().dump())
        << R"({"data":[)" + QString::fromLatin1(EmptyOrder) + R"(],"Success":true,"Message":"ok"})";
}

void TestInfoModels::writers()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    // Comparing text makes key order, spacing and the quoting of values part of what is checked.
    QCOMPARE(written, expected);
}

// These tests use no event loop or window, so the main function makes no application object.
QTEST_APPLESS_MAIN(TestInfoModels)
#include "tst_info_models.moc"
