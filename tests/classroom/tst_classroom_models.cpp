// The classroom records: each reader over the service's edge cases (type errors, truncation, absent
// versus empty lists, null items), each writer's key order, the text forms and the subscribed copy.
#include "features/classroom/data/models/class_series_list.body.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/data/models/content_tree.model.h"
#include "features/classroom/data/models/purchase.body.h"
#include "features/classroom/data/models/purchase.response.h"
#include "features/classroom/data/models/start_session.model.h"
#include "features/classroom/data/models/zoom_cred.model.h"

#include <QTest>
#include <functional>

using namespace zen;
using namespace zen::classroom;
using namespace Qt::StringLiterals;

namespace {

// Reads `json` with the named reader and writes the record back; "TypeError" when reading fails.
QString roundTrip(const QString &model, const QByteArray &json)
{
    // Maps a model's name to a function that reads the record and writes it back, which hides the
    // different record types behind one signature. It is built once, on the first call. A model
    // used in readers_data needs an entry here, or its row gets the "unknown model" text and
    // fails.
    static const QHash<QString, std::function<Json(const Json &)>> readers = {
        {u"ClassSeries"_s, [](const Json &j) { return ClassSeries::fromJson(j).toJson(); }},
        {u"VideoDuration"_s, [](const Json &j) { return VideoDuration::fromJson(j).toJson(); }},
        {u"ClassSeriesListResponse"_s, [](const Json &j) { return ClassSeriesListResponse::fromJson(j).toJson(); }},
        {u"FreeCourceResponseModel"_s, [](const Json &j) { return FreeCourceResponseModel::fromJson(j).toJson(); }},
        {u"TopicsResponseModel"_s, [](const Json &j) { return TopicsResponseModel::fromJson(j).toJson(); }},
        {u"TopicbyUnitResponseModel"_s, [](const Json &j) { return TopicbyUnitResponseModel::fromJson(j).toJson(); }},
        {u"TopicsVidioResponseModel"_s, [](const Json &j) { return TopicsVidioResponseModel::fromJson(j).toJson(); }},
        {u"VideoGroups"_s, [](const Json &j) { return VideoGroups::fromJson(j).toJson(); }},
        {u"StartSessionResponse"_s, [](const Json &j) { return StartSessionResponse::fromJson(j).toJson(); }},
        {u"ZoomCredResponse"_s, [](const Json &j) { return ZoomCredResponse::fromJson(j).toJson(); }},
        {u"AddToCartResponse"_s, [](const Json &j) { return AddToCartResponse::fromJson(j).toJson(); }},
        {u"ApplyDiscountResponse"_s, [](const Json &j) { return ApplyDiscountResponse::fromJson(j).toJson(); }},
        {u"GeneratePaymentTokenResponse"_s,
         [](const Json &j) { return GeneratePaymentTokenResponse::fromJson(j).toJson(); }},
    };
    // For a name that isn't in the table value() returns an empty std::function, which the test
    // below finds false; calling it would throw.
    const auto reader = readers.value(model);
    if (!reader)
        return u"unknown model "_s + model;
    // Reading and writing both happen inside the try. JsonTypeError is the one exception turned
    // into text; another kind leaves the function and can't pass for an expected type failure.
    try {
        return toQString(reader(parseJson(json)).dump());
    } catch (const JsonTypeError &) {
        return u"TypeError"_s;
    }
}

// The written form of a series with nothing set: seventeen keys in the writer's order. The
// literals join without blanks, as the comparison is made on the compact dump, character by
// character.
const QString NullSeries =
    uR"({"id":null,"cat_id":null,"title":null,"enddate":null,"expiry_date":null,"type":null,"image":null,)"
    uR"("description":null,"total_videos":null,"language":null,"price":null,"dis_price":null,"is_subscribed":null,)"
    uR"("zoompoll":null,"isZoom":null,"video_duration":null,"discount_coupon":null})"_s;

// Gives NullSeries with one null replaced. The value is raw JSON, so a text would need its own
// quotes: "is_subscribed" and "1" turn "is_subscribed":null into "is_subscribed":1. The quote
// before the key matters, as id would otherwise also match the end of cat_id. An unknown key
// leaves the text unchanged.
QString seriesWith(const QString &key, const QString &value)
{
    // A copy, because replace() changes the string it is called on.
    QString s = NullSeries;
    return s.replace(u"\""_s + key + u"\":null"_s, u"\""_s + key + u"\":"_s + value);
}

// The written form of a session with nothing set, fifteen keys; the reply rows put it inside
// "data".
const QString NullSession =
    uR"({"id":null,"title":null,"class_type":null,"class_url":null,"time":null,"data":null,"date_time":null,)"
    uR"("session":null,"status":null,"zoomfullurl":null,"series_id":null,"zoom_name":null,)"
    uR"("zoom_meeting_no":null,"zoom_meeting_pass":null,"signature":null})"_s;

// The written form of a video with nothing set, thirteen keys; the rows below use it as a list
// item, once with its count filled in.
const QString NullVideo =
    uR"({"id":null,"count":null,"series_name":null,"video_title":null,"video_description":null,"video":null,)"
    uR"("image":null,"video_duration":null,"name":null,"video_download_pdf":null,"is_youtube":null,)"
    uR"("youtube_link":null,"video_urltype":null})"_s;

// Lists the keys in the order the map iterates them. The expected lists name series_id before
// groupid, so they depend on Json keeping the order of insertion; a sorted map would swap the two.
// An empty map gives an empty list.
QStringList keysOf(const Json &map)
{
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys << toQString(it.key());
    return keys;
}

} // namespace

class TestClassroomModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with the _data slot of the same name and runs it once for every row of
    // that table, so the names must be changed together.
    void readers_data();
    void readers();
    void bodyWriters_data();
    void bodyWriters();
    void copyWithSubscribes_data();
    void copyWithSubscribes();
    void countKeepsItsNumberKind_data();
    void countKeepsItsNumberKind();
    // Has no table, so it runs once.
    void purchaseConversions();
    void textForms_data();
    void textForms();
};

// Each row names a reader, the JSON it gets and the text that must come back. Since the record is
// read and then written, a row checks the accepted types, the defaults and the key order at once.
void TestClassroomModels::readers_data()
{
    QTest::addColumn<QString>("model");
    // The rows need the _ba suffix for this column: a plain literal would be stored as a QString
    // and not match the column's type.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("written"); // the record written back, or "TypeError"

    // Class series.
    QTest::newRow("empty series: seventeen nulls in order") << "ClassSeries"
                                                            << "{}"_ba << NullSeries;
    QTest::newRow("is_subscribed 1") << "ClassSeries"
                                     << R"({"is_subscribed":1})"_ba << seriesWith("is_subscribed", "1");
    // The field is an integer, so a real is converted and loses its fraction in the output. The
    // counts of the content tree behave differently and keep 4.0 as it came.
    QTest::newRow("is_subscribed 1.0") << "ClassSeries"
                                       << R"({"is_subscribed":1.0})"_ba << seriesWith("is_subscribed", "1");
    // Shows that the fraction is cut, not rounded: rounding 0.6 would give 1 and make the series
    // subscribed.
    QTest::newRow("is_subscribed 0.6 truncates") << "ClassSeries"
                                                 << R"({"is_subscribed":0.6})"_ba << seriesWith("is_subscribed", "0");
    // Gives 7, neither 8 nor 1, so the value is not limited to 0 and 1 either.
    QTest::newRow("is_subscribed 7.9 truncates") << "ClassSeries"
                                                 << R"({"is_subscribed":7.9})"_ba << seriesWith("is_subscribed", "7");
    // Cutting toward zero gives -1, where rounding down would give -2.
    QTest::newRow("is_subscribed -1.5 toward zero")
        << "ClassSeries"
        << R"({"is_subscribed":-1.5})"_ba << seriesWith("is_subscribed", "-1");
    // A number is converted between its kinds, but a text that looks like a number is not.
    QTest::newRow("is_subscribed text fails") << "ClassSeries"
                                              << R"({"is_subscribed":"1"})"_ba
                                              << "TypeError";
    // An explicit null reads like an absent key, so both write the same record.
    QTest::newRow("is_subscribed null") << "ClassSeries"
                                        << R"({"is_subscribed":null})"_ba << NullSeries;
    // The price is a text in this record; a number is refused and not turned into "499".
    QTest::newRow("price as a number fails") << "ClassSeries"
                                             << R"({"price":499})"_ba
                                             << "TypeError";
    QTest::newRow("isZoom as a boolean fails") << "ClassSeries"
                                               << R"({"isZoom":true})"_ba
                                               << "TypeError";
    QTest::newRow("title as an object fails") << "ClassSeries"
                                              << R"({"title":{"en":"x"}})"_ba
                                              << "TypeError";
    // An empty list stays an empty list. It must not become null, which stands for a list that was
    // absent or null, as the next row shows.
    QTest::newRow("durations empty") << "ClassSeries"
                                     << R"({"video_duration":[]})"_ba << seriesWith("video_duration", "[]");
    QTest::newRow("durations null") << "ClassSeries"
                                    << R"({"video_duration":null})"_ba << NullSeries;
    // Stricter than the content tree, where a null item in the list of groups, topics or videos
    // reads as a record without values.
    QTest::newRow("duration item null fails") << "ClassSeries"
                                              << R"({"video_duration":[null]})"_ba
                                              << "TypeError";
    // An empty object is not taken for an empty list.
    QTest::newRow("durations not a list fails") << "ClassSeries"
                                                << R"({"video_duration":{}})"_ba
                                                << "TypeError";
    // The wrong type sits two levels down, and reading the whole series still fails; no partly
    // filled series comes back.
    QTest::newRow("duration price number fails") << "ClassSeries"
                                                 << R"({"video_duration":[{"price":499}]})"_ba
                                                 << "TypeError";
    // The items keep their order in the list, while the keys within an item follow the writer:
    // price comes before duration in the input and after it in the output.
    QTest::newRow("durations in order")
        << "ClassSeries"
        << R"({"video_duration":[{"price":"1","duration":"3"},{"duration_type":"Months"}]})"_ba
        << seriesWith("video_duration", R"([{"duration":"3","duration_type":null,"price":"1","discount":null},)"
                                        R"({"duration":null,"duration_type":"Months","price":null,"discount":null}])");
    QTest::newRow("coupon null") << "ClassSeries"
                                 << R"({"discount_coupon":null})"_ba << NullSeries;
    // An empty object gives a coupon that is present with seven nulls, unlike the null above,
    // which gives no coupon. Code that tests for a coupon sees the two differently.
    QTest::newRow("coupon empty") << "ClassSeries"
                                  << R"({"discount_coupon":{}})"_ba
                                  << seriesWith("discount_coupon",
                                                R"({"id":null,"name":null,"discount_cat":null,"description":null,)"
                                                R"("percent":null,"min_amount":null,"max_amount":null})");
    // The type check also reaches the fields inside the coupon; percent is a text there.
    QTest::newRow("coupon percent number fails") << "ClassSeries"
                                                 << R"({"discount_coupon":{"percent":10}})"_ba
                                                 << "TypeError";
    QTest::newRow("coupon as text fails") << "ClassSeries"
                                          << R"({"discount_coupon":"SAVE"})"_ba
                                          << "TypeError";
    // Input order has no influence: discount is given first and still written last.
    QTest::newRow("duration keys in order") << "VideoDuration"
                                            << R"({"discount":"5","price":"9"})"_ba
                                            << R"({"duration":null,"duration_type":null,"price":"9","discount":"5"})";

    // The class-series list reply.
    QTest::newRow("list reply without data") << "ClassSeriesListResponse"
                                             << R"({"Success":true})"_ba
                                             << R"({"data":null,"Success":true,"Message":null})";
    // A present but empty list is told apart from the null of the row before; Success is missing
    // and becomes null, not false.
    QTest::newRow("list reply empty data") << "ClassSeriesListResponse"
                                           << R"({"data":[],"Message":"none"})"_ba
                                           << R"({"data":[],"Success":null,"Message":"none"})";
    // The first series is valid, but the bad price of the second fails the reply as a whole, so no
    // shortened list is returned.
    QTest::newRow("list reply, a mistyped series fails the whole reply")
        << "ClassSeriesListResponse"
        << R"({"data":[{"id":"1"},{"price":499}],"Success":true})"_ba
        << "TypeError";
    // A null series in the list is refused like a null duration, not read as an empty series.
    QTest::newRow("list reply null item fails") << "ClassSeriesListResponse"
                                                << R"({"data":[null]})"_ba
                                                << "TypeError";
    // The text "true" is not converted to a boolean.
    QTest::newRow("list reply Success as text fails") << "ClassSeriesListResponse"
                                                      << R"({"Success":"true"})"_ba
                                                      << "TypeError";
    QTest::newRow("list reply Message as number fails") << "ClassSeriesListResponse"
                                                        << R"({"Message":404})"_ba
                                                        << "TypeError";

    // Content tree.
    QTest::newRow("groups: null reads as empty") << "FreeCourceResponseModel"
                                                 << "null"_ba
                                                 << R"({"video_groups":null,"Success":null,"Message":null})";
    // A null item becomes a record whose four fields are null, and it stays in the list, so the
    // number of items is unchanged.
    QTest::newRow("groups: a null item has every field absent")
        << "FreeCourceResponseModel"
        << R"({"video_groups":[null]})"_ba
        << R"({"video_groups":[{"id":null,"groupname":null,"series_id":null,"count":null}],"Success":null,"Message":null})";
    // Null is accepted as an empty reply by this reader, but an empty list in its place is not.
    QTest::newRow("groups: a list is not an object") << "FreeCourceResponseModel"
                                                     << "[]"_ba
                                                     << "TypeError";
    // Null is the exception for items; a number in the place of a record fails.
    QTest::newRow("groups: a number item fails") << "FreeCourceResponseModel"
                                                 << R"({"video_groups":[3]})"_ba
                                                 << "TypeError";
    // A single record that isn't wrapped in a list is not accepted as a list of one.
    QTest::newRow("groups: list as an object fails") << "FreeCourceResponseModel"
                                                     << R"({"video_groups":{"id":"1"}})"_ba
                                                     << "TypeError";
    // The count is kept as the number it was, so this row, 2.5 and 4.0 below are written back
    // exactly as read.
    QTest::newRow("group count 3") << "VideoGroups"
                                   << R"({"count":3})"_ba
                                   << R"({"id":null,"groupname":null,"series_id":null,"count":3})";
    QTest::newRow("group count 2.5") << "VideoGroups"
                                     << R"({"count":2.5})"_ba
                                     << R"({"id":null,"groupname":null,"series_id":null,"count":2.5})";
    // Written as 4.0 and not 4: the row text depends on it, since the holder shows the count as
    // the service sent it.
    QTest::newRow("group count 4.0 stays a real") << "VideoGroups"
                                                  << R"({"count":4.0})"_ba
                                                  << R"({"id":null,"groupname":null,"series_id":null,"count":4.0})";
    // The count of a group must be a number, whereas the count of a video further down must be a
    // text.
    QTest::newRow("group count text fails") << "VideoGroups"
                                            << R"({"count":"3"})"_ba
                                            << "TypeError";
    // A boolean does not pass for the number 1.
    QTest::newRow("group count boolean fails") << "VideoGroups"
                                               << R"({"count":true})"_ba
                                               << "TypeError";
    QTest::newRow("group id number fails") << "VideoGroups"
                                           << R"({"id":12})"_ba
                                           << "TypeError";
    // This row and the next separate a reply with no units from a reply that did not say: []
    // against null.
    QTest::newRow("units empty list") << "TopicsResponseModel"
                                      << R"({"video_units":[],"Success":true})"_ba
                                      << R"({"video_units":[],"Success":true,"Message":null})";
    QTest::newRow("units absent list") << "TopicsResponseModel"
                                       << R"({"Success":true})"_ba
                                       << R"({"video_units":null,"Success":true,"Message":null})";
    // The groups reader takes the same input as an empty reply. The two readers differ here, so
    // code shared between them has to keep that difference.
    QTest::newRow("units: null reply fails") << "TopicsResponseModel"
                                             << "null"_ba
                                             << "TypeError";
    // Both items hold the amount 4, one as an integer and one as a real, and each keeps its kind
    // beside the other.
    QTest::newRow("units keep their order and kinds")
        << "TopicsResponseModel"
        << R"({"video_units":[{"id":"2","count":4},{"unitname":"B","count":4.0}]})"_ba
        << R"({"video_units":[{"id":"2","unitname":null,"series_id":null,"count":4},)"
           R"({"id":null,"unitname":"B","series_id":null,"count":4.0}],"Success":null,"Message":null})";
    // A null item is accepted although a null reply is not, as the next row shows.
    QTest::newRow("topics: null item") << "TopicbyUnitResponseModel"
                                       << R"({"video_topics":[null],"Message":"m"})"_ba
                                       << R"({"video_topics":[{"id":null,"topicname":null,"series_id":null,)"
                                          R"("count":null}],"Success":null,"Message":"m"})";
    QTest::newRow("topics: null reply fails") << "TopicbyUnitResponseModel"
                                              << "null"_ba
                                              << "TypeError";
    QTest::newRow("topics count text fails") << "TopicbyUnitResponseModel"
                                             << R"({"video_topics":[{"count":"1"}]})"_ba
                                             << "TypeError";
    // The expected text is made from a copy of NullVideo, since replace() changes its string. The
    // count is a text in this record and is written with its quotes.
    QTest::newRow("video count as text reads")
        << "TopicsVidioResponseModel"
        << R"({"data":[{"count":"4"}]})"_ba
        << uR"({"data":[)"_s + QString(NullVideo).replace(u"\"count\":null"_s, u"\"count\":\"4\""_s) +
               uR"(],"Success":null,"Message":null})"_s;
    // The reverse of the group count: here the number is what fails.
    QTest::newRow("video count as a number fails") << "TopicsVidioResponseModel"
                                                   << R"({"data":[{"count":4}]})"_ba
                                                   << "TypeError";
    // One wrong id loses the valid first video as well; Success being true does not help.
    QTest::newRow("video id as a number fails the whole list") << "TopicsVidioResponseModel"
                                                               << R"({"data":[{"id":"1"},{"id":17}],"Success":true})"_ba
                                                               << "TypeError";
    QTest::newRow("videos: null item") << "TopicsVidioResponseModel"
                                       << R"({"data":[null]})"_ba
                                       << uR"({"data":[)"_s + NullVideo + uR"(],"Success":null,"Message":null})"_s;
    // An unsuccessful reply without a list still reads, so its message can be shown.
    QTest::newRow("videos absent list") << "TopicsVidioResponseModel"
                                        << R"({"Success":false,"Message":"x"})"_ba
                                        << R"({"data":null,"Success":false,"Message":"x"})";

    // Live session and credentials.
    QTest::newRow("session: data null") << "StartSessionResponse"
                                        << R"({"Success":true,"data":null})"_ba
                                        << R"({"data":null,"Success":true,"Message":null})";
    // An empty object gives a session that is present with fifteen nulls, while the null of the
    // row before gives no session.
    QTest::newRow("session: data empty") << "StartSessionResponse"
                                         << R"({"data":{}})"_ba
                                         << uR"({"data":)"_s + NullSession + uR"(,"Success":null,"Message":null})"_s;
    // An empty list is not read as an empty session.
    QTest::newRow("session: data as a list fails") << "StartSessionResponse"
                                                   << R"({"data":[]})"_ba
                                                   << "TypeError";
    // The meeting number is a text, in spite of its name.
    QTest::newRow("session: meeting number as a number fails") << "StartSessionResponse"
                                                               << R"({"data":{"zoom_meeting_no":90011}})"_ba
                                                               << "TypeError";
    // This writer leaves the data key out when there is no data. The session and cart writers put
    // "data":null there, so the replies can't share one way of writing it.
    QTest::newRow("credentials without data: no data key") << "ZoomCredResponse"
                                                           << R"({"Success":true,"Message":"ok"})"_ba
                                                           << R"({"action":null,"Success":true,"Message":"ok"})";
    // A null data is handled like an absent one: the key is not written back.
    QTest::newRow("credentials data null: no data key") << "ZoomCredResponse"
                                                        << R"({"action":"a","data":null})"_ba
                                                        << R"({"action":"a","Success":null,"Message":null})";
    // When there is data, its key comes last, after Message, though the input has it first. The
    // three keys inside follow the writer too, with null for the missing appSecret.
    QTest::newRow("credentials in order")
        << "ZoomCredResponse"
        << R"({"data":{"jwt_key":"j","appKey":"k"},"Success":true})"_ba
        << R"({"action":null,"Success":true,"Message":null,"data":{"appKey":"k","appSecret":null,"jwt_key":"j"}})";
    QTest::newRow("credentials key as a number fails") << "ZoomCredResponse"
                                                       << R"({"data":{"appKey":5}})"_ba
                                                       << "TypeError";

    // Purchase replies.
    QTest::newRow("cart order id") << "AddToCartResponse"
                                   << R"({"Success":true,"data":{"ORDER_ID":1027}})"_ba
                                   << R"({"Success":true,"Message":null,"data":{"ORDER_ID":1027}})";
    // Cut like is_subscribed: 1027.9 gives 1027, not 1028.
    QTest::newRow("cart order id truncates") << "AddToCartResponse"
                                             << R"({"data":{"ORDER_ID":1027.9}})"_ba
                                             << R"({"Success":null,"Message":null,"data":{"ORDER_ID":1027}})";
    // The order id must be a number in this reply, while the payment token's reply carries
    // ORDER_ID as a text.
    QTest::newRow("cart order id as text fails") << "AddToCartResponse"
                                                 << R"({"data":{"ORDER_ID":"1027"}})"_ba
                                                 << "TypeError";
    // Unlike the credentials, this reply writes the missing data as null.
    QTest::newRow("cart without data") << "AddToCartResponse"
                                       << R"({"Success":true})"_ba
                                       << R"({"Success":true,"Message":null,"data":null})";
    QTest::newRow("cart data as a list fails") << "AddToCartResponse"
                                               << R"({"data":[]})"_ba
                                               << "TypeError";
    // The two amounts are held as doubles, so 50 comes back as 50.0 and 450 as 450.0;
    // payment_status is an integer and stays 1.
    QTest::newRow("discount amounts become reals")
        << "ApplyDiscountResponse"
        << R"({"Success":true,"data":{"code":"X","payment_status":1,"price":50,"final_price":450}})"_ba
        << R"({"Message":null,"Success":true,"carttotal":null,"data":{"code":"X","payment_status":1,"price":50.0,"final_price":450.0}})";
    // An integer field again, so 1.7 gives 1. The other fields of the data are absent and become
    // null.
    QTest::newRow("discount payment status truncates")
        << "ApplyDiscountResponse"
        << R"({"data":{"payment_status":1.7}})"_ba
        << R"({"Message":null,"Success":null,"carttotal":null,"data":{"code":null,"payment_status":1,"price":null,"final_price":null}})";
    // A declined code must not end in a type error, as the message would be lost with it.
    QTest::newRow("discount declined reads without data")
        << "ApplyDiscountResponse"
        << R"({"Success":false,"Message":"Invalid code"})"_ba
        << R"({"Message":"Invalid code","Success":false,"carttotal":null,"data":null})";
    // The amounts take integers and reals, but not a number written as text.
    QTest::newRow("discount price as text fails") << "ApplyDiscountResponse"
                                                  << R"({"data":{"price":"50"}})"_ba
                                                  << "TypeError";
    QTest::newRow("discount code as a number fails") << "ApplyDiscountResponse"
                                                     << R"({"data":{"code":50}})"_ba
                                                     << "TypeError";
    // The cart total is a text, unlike the amounts inside data, so the same 450 is accepted there
    // and refused here.
    QTest::newRow("discount cart total as a number fails") << "ApplyDiscountResponse"
                                                           << R"({"carttotal":450})"_ba
                                                           << "TypeError";
    // The amount to pay is a text in this reply, where the discount's price is a number.
    QTest::newRow("token: amount as a number fails") << "GeneratePaymentTokenResponse"
                                                     << R"({"Success":true,"data":{"TXN_AMOUNT":499}})"_ba
                                                     << "TypeError";
    // The token is given first and written last; the six texts that were not sent are written as
    // null.
    QTest::newRow("token: nine texts in order")
        << "GeneratePaymentTokenResponse"
        << R"({"data":{"TXN_TOKEN":"t","MID":"m","ORDER_ID":"7"},"Success":true})"_ba
        << R"({"Success":true,"Message":null,"data":{"MID":"m","ORDER_ID":"7","CUST_ID":null,"INDUSTRY_TYPE_ID":null,)"
           R"("TXN_AMOUNT":null,"WEBSITE":null,"EMAIL":null,"CALLBACK_URL":null,"TXN_TOKEN":"t"}})";
}

void TestClassroomModels::readers()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, json);
    QFETCH(QString, written);
    QCOMPARE(roundTrip(model, json), written);
}

// The keys are taken from default-constructed records while the table is built. The rows therefore
// check names and order only, and show that a writer puts out its keys even when nothing is set.
void TestClassroomModels::bodyWriters_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("ClassSeriesListBody") << keysOf(ClassSeriesListBody{}.toJson())
                                         << QStringList{"catid", "type", "user_id"};
    QTest::newRow("FreeCourceRequestModel") << keysOf(FreeCourceRequestModel{}.toJson()) << QStringList{"series_id"};
    QTest::newRow("TopicsRequestModel") << keysOf(TopicsRequestModel{}.toJson()) << QStringList{"series_id", "groupid"};
    QTest::newRow("TopicbyunitRequestModel")
        << keysOf(TopicbyunitRequestModel{}.toJson()) << QStringList{"series_id", "groupid", "unitid"};
    // Asks by group, unit and topic; unlike the other three tree requests it has no series_id key.
    QTest::newRow("TopicsVidioRequestModel")
        << keysOf(TopicsVidioRequestModel{}.toJson()) << QStringList{"groupid", "unitid", "topicid", "id"};
    QTest::newRow("StartSessionBody") << keysOf(StartSessionBody{}.toJson()) << QStringList{"series_id", "user_id"};
    // Eleven keys, with duration_type before duration. The payment token body has these two the
    // other way round.
    QTest::newRow("AddToCartBody") << keysOf(AddToCartBody{}.toJson())
                                   << QStringList{"video_series_id",  "series_id",   "study_material_id",
                                                  "support_notes_id", "user_id",     "cat_id",
                                                  "duration_type",    "duration",    "price",
                                                  "discount",         "product_type"};
    QTest::newRow("ApplyDiscountBody") << keysOf(ApplyDiscountBody{}.toJson())
                                       << QStringList{"name", "user_id", "price"};
    // Here platform comes before device_id, the reverse of the next row, so the tail of one writer
    // can't be copied to the other.
    QTest::newRow("GeneratePaymentTokenBody")
        << keysOf(GeneratePaymentTokenBody{}.toJson())
        << QStringList{"user_id",       "price", "callback_url", "mid",     "email",    "order_id", "duration",
                       "duration_type", "city",  "state",        "address", "platform", "device_id"};
    QTest::newRow("BuyCourseBody: device id before platform")
        << keysOf(BuyCourseBody{}.toJson())
        << QStringList{"user_id", "transaction_id", "response", "order_id", "device_id", "platform", "discount_code"};
    // The body has no keys, so iterating it gives an empty list.
    QTest::newRow("BuyNowBody is empty") << keysOf(BuyNowBody{}.toJson()) << QStringList{};
    // The same order as in NullSession; a key added to the writer has to be added in both places.
    QTest::newRow("SessionDetail") << keysOf(SessionDetail{}.toJson())
                                   << QStringList{"id",
                                                  "title",
                                                  "class_type",
                                                  "class_url",
                                                  "time",
                                                  "data",
                                                  "date_time",
                                                  "session",
                                                  "status",
                                                  "zoomfullurl",
                                                  "series_id",
                                                  "zoom_name",
                                                  "zoom_meeting_no",
                                                  "zoom_meeting_pass",
                                                  "signature"};
    // The three reply keys have no common order: data comes first here, last in the cart and token
    // replies, and Message leads in the discount reply.
    QTest::newRow("StartSessionResponse")
        << keysOf(StartSessionResponse{}.toJson()) << QStringList{"data", "Success", "Message"};
    QTest::newRow("AddToCartResponse") << keysOf(AddToCartResponse{}.toJson())
                                       << QStringList{"Success", "Message", "data"};
    QTest::newRow("GeneratePaymentTokenResponse")
        << keysOf(GeneratePaymentTokenResponse{}.toJson()) << QStringList{"Success", "Message", "data"};
    QTest::newRow("ApplyDiscountResponse")
        << keysOf(ApplyDiscountResponse{}.toJson()) << QStringList{"Message", "Success", "carttotal", "data"};
}

void TestClassroomModels::bodyWriters()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, expected);
    QCOMPARE(keys, expected);
}

// The rows start from the three cases the copy has to level out: is_subscribed at 0, absent, and
// already 1. The filled fields beside it show that the rest of the series comes through.
void TestClassroomModels::copyWithSubscribes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("unsubscribed with a coupon")
        << R"({"id":"7","type":"Free","is_subscribed":0,"video_duration":[{"price":"1"}],)"
           R"("discount_coupon":{"name":"SAVE"},"description":"<p>x</p>"})"_ba;
    // The price is a text that isn't a number; reading and copying keep it without converting it.
    QTest::newRow("subscription absent, no coupon") << R"({"id":"8","price":"abc"})"_ba;
    // The coupon is present but empty, and the copy must drop it just like one with a name.
    QTest::newRow("already subscribed") << R"({"id":"9","is_subscribed":1,"discount_coupon":{}})"_ba;
}

// copyWith() without arguments makes the subscribed form of a series: is_subscribed becomes 1
// whatever it was before, and the coupon is removed.
void TestClassroomModels::copyWithSubscribes()
{
    QFETCH(QByteArray, json);
    const ClassSeries series = ClassSeries::fromJson(parseJson(json));
    const ClassSeries copy = series.copyWith();
    QCOMPARE(copy.isSubscribed, std::optional<qint64>(1));
    QVERIFY(!copy.discountCoupon);
    // Every other field is the series' own.
    ClassSeries expected = series;
    // The same two changes are made by hand to a plain copy. Comparing whole records then catches
    // a field that copyWith forgets, provided the equality operator covers that field.
    expected.isSubscribed = 1;
    expected.discountCoupon.reset();
    QVERIFY(copy == expected);
    QCOMPARE(copy.videoDuration, series.videoDuration);
    // The copied series itself is left alone.
    QCOMPARE(series, ClassSeries::fromJson(parseJson(json)));
}

void TestClassroomModels::countKeepsItsNumberKind_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::newRow("4") << R"({"count":4})"_ba
                       << "4" << true;
    // Equal in value to the row above, but a real, so the text and the kind both differ.
    QTest::newRow("4.0") << R"({"count":4.0})"_ba
                         << "4.0" << false;
    QTest::newRow("2.5") << R"({"count":2.5})"_ba
                         << "2.5" << false;
    // Zero is a count that was sent; it must not be mixed up with an absent one.
    QTest::newRow("0") << R"({"count":0})"_ba
                       << "0" << true;
    QTest::newRow("-3") << R"({"count":-3})"_ba
                        << "-3" << true;
}

void TestClassroomModels::countKeepsItsNumberKind()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QFETCH(bool, integer);
    const VideoUnits unit = VideoUnits::fromJson(parseJson(json));
    // Tests whether a count is present, not whether it is other than zero, so the "0" row passes.
    // It also has to come before the count is dereferenced below, as a failed QVERIFY leaves the
    // function.
    QVERIFY(unit.count);
    QCOMPARE(unit.count->text(), text);
    QCOMPARE(unit.count->isInteger(), integer);
    QCOMPARE(unit.count->toDouble(), text.toDouble());
    // 4 and 4.0 are told apart, also by equality.
    QCOMPARE(*unit.count == JsonNumber::integer(4), text == "4"_L1);
    // For "4" the first comparison is true and this one false, for "4.0" the other way round; for
    // 2.5, 0 and -3 both are false.
    QCOMPARE(*unit.count == JsonNumber::real(4.0), text == "4.0"_L1);
}

// Looks at the fields themselves, where the readers table sees only the text written back. The
// amounts sent as 50 and 450 must be doubles, the status and the order id 64-bit integers.
void TestClassroomModels::purchaseConversions()
{
    const auto discount = ApplyDiscountResponse::fromJson(
        parseJson(R"({"Success":true,"data":{"code":"X","payment_status":1,"price":50,"final_price":450}})"));
    // Stops the test here if there is no data, before the lines below dereference it.
    QVERIFY(discount.data);
    QCOMPARE(discount.data->price, std::optional<double>(50.0));
    QCOMPARE(discount.data->finalPrice, std::optional<double>(450.0));
    QCOMPARE(discount.data->paymentStatus, std::optional<qint64>(1));
    const auto cart = AddToCartResponse::fromJson(parseJson(R"({"Success":true,"data":{"ORDER_ID":1027}})"));
    QCOMPARE(cart.data->orderId, std::optional<qint64>(1027));
}

// The texts are produced while the table is built, so the test slot merely compares two strings.
void TestClassroomModels::textForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    ClassSeries series;
    series.id = u"7"_s;
    series.isSubscribed = 1;
    // The braces fill duration, duration_type, price and discount in the order of declaration; the
    // last stays unset and prints as null.
    series.videoDuration = QList<VideoDuration>{{u"3"_s, u"Months"_s, u"499"_s, std::nullopt}};
    // The text form is not JSON: keys and texts have no quotes, and nested records and lists are
    // printed in full inside the outer braces. Unset fields print as null.
    QTest::newRow("ClassSeries")
        << series.toString()
        << "{id: 7, cat_id: null, title: null, enddate: null, expiry_date: null, type: null, image: null, "
           "description: null, total_videos: null, language: null, price: null, dis_price: null, is_subscribed: 1, "
           "zoompoll: null, isZoom: null, video_duration: [{duration: 3, duration_type: Months, price: 499, "
           "discount: null}], discount_coupon: null}";
    // An empty list prints as [], so it can be told from an absent one in the text form too.
    QTest::newRow("ClassSeriesListResponse") << ClassSeriesListResponse{QList<ClassSeries>{}, true, u"ok"_s}.toString()
                                             << "{data: [], Success: true, Message: ok}";
    QTest::newRow("VideoDuration") << VideoDuration{u"1"_s, u"Year"_s, std::nullopt, u"5"_s}.toString()
                                   << "{duration: 1, duration_type: Year, price: null, discount: 5}";

    // The pass and the signature get values that would be easy to spot in the output; both must
    // come out as six asterisks, while the title stays readable.
    SessionDetail session;
    session.title = u"Live"_s;
    session.zoomMeetingPass = u"pass-123"_s;
    session.signature = u"sig-456"_s;
    // Used by two rows: on its own, and inside the reply that holds the session. The reply's text
    // form must not print the two masked fields in another way.
    const QString sessionText =
        u"{id: null, title: Live, class_type: null, class_url: null, time: null, data: null, date_time: null, "
        u"session: null, status: null, zoomfullurl: null, series_id: null, zoom_name: null, zoom_meeting_no: null, "
        u"zoom_meeting_pass: ******, signature: ******}"_s;
    QTest::newRow("SessionDetail masks its secrets") << session.toString() << sessionText;
    QTest::newRow("StartSessionResponse masks them too")
        << StartSessionResponse{session, true, std::nullopt}.toString()
        << u"{data: "_s + sessionText + u", Success: true, Message: null}"_s;

    // Of the three fields set, the order id and the amount print as they are and only the token is
    // masked.
    PaymentData payment;
    payment.orderId = u"1027"_s;
    payment.txnAmount = u"450.0"_s;
    payment.txnToken = u"tok-789"_s;
    QTest::newRow("PaymentData masks the token")
        << payment.toString()
        << "{MID: null, ORDER_ID: 1027, CUST_ID: null, INDUSTRY_TYPE_ID: null, TXN_AMOUNT: 450.0, WEBSITE: null, "
           "EMAIL: null, CALLBACK_URL: null, TXN_TOKEN: ******}";
    // Compares just the last 19 characters, the length of the expected text. The two closing
    // braces end the payment data and the reply around it, so the token is masked in the nested
    // form too.
    QTest::newRow("GeneratePaymentTokenResponse masks the token")
        << GeneratePaymentTokenResponse{true, std::nullopt, payment}.toString().right(19) << "TXN_TOKEN: ******}}";
    // The order id is an integer and prints without a fraction.
    QTest::newRow("AddToCartResponse") << AddToCartResponse{true, u"Added"_s, OrderData{1027}}.toString()
                                       << "{Success: true, Message: Added, data: {ORDER_ID: 1027}}";
    // The first 32 characters end within the word price, so this row fixes the start and the key
    // order but says nothing about how the two amounts are printed.
    QTest::newRow("ApplyDiscountData") << ApplyDiscountData{u"X"_s, 1, 50.0, 449.5}.toString().left(32)
                                       << "{code: X, payment_status: 1, pri";
    // The body's texts are plain strings and not optionals, so unset ones print as nothing after
    // the colon, not as null. The designated initialisers must follow the order in which the
    // fields are declared.
    QTest::newRow("AddToCartBody") << AddToCartBody{.videoSeriesId = u"206"_s, .productType = u"video"_s}.toString()
                                   << "{video_series_id: 206, series_id: , study_material_id: , support_notes_id: , "
                                      "user_id: , cat_id: , duration_type: , duration: , price: , discount: , "
                                      "product_type: video}";
}

void TestClassroomModels::textForms()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// These tests need no window and no event loop of their own, so a core application is enough.
QTEST_GUILESS_MAIN(TestClassroomModels)
#include "tst_classroom_models.moc"
