// The records of the free downloads and of the alerts: what each reader accepts and refuses (absent
// against empty lists, a text where a flag belongs, a number where a text belongs, null items), the
// exact key order of every writer and where the writers differ, and the parameters the use cases
// take.
#include "features/free_download/data/models/download_category.response.h"
#include "features/free_download/data/models/download_content.body.h"
#include "features/free_download/data/models/download_content.response.h"
#include "features/free_download/domain/usecases/download_usecases.h"
#include "features/new_download/data/models/alert_category.response.h"
#include "features/new_download/data/models/alert_detail.body.h"
#include "features/new_download/data/models/alert_detail.response.h"
#include "features/new_download/data/models/newdownload_response.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"

#include <QTest>
#include <QVariant>
#include <type_traits>

using namespace zen;
using namespace Qt::StringLiterals;
namespace fd = zen::free_download;
namespace nd = zen::new_download;

// The alerts' empty parameter is a type of its own: the two never stand in for each other.
static_assert(!std::is_same_v<nd::NoParams, zen::NoParams>);
// Being different types is not enough: an implicit conversion would still let one empty parameter
// pass for the other. Both directions are therefore ruled out, which the negative halves of the
// checks below depend on.
static_assert(!std::is_convertible_v<zen::NoParams, nd::NoParams>);
static_assert(!std::is_convertible_v<nd::NoParams, zen::NoParams>);
// True when `call` can be invoked on an lvalue use case with a `Param`, implicit conversions
// included. Taking the address needs exactly one non-template `call`; an overload would make
// `&UseCase::call` ambiguous and stop compilation instead of yielding false.
template <typename UseCase, typename Param>
constexpr bool takes = std::is_invocable_v<decltype(&UseCase::call), UseCase &, Param>;
// The positive half proves that `call` accepts the alerts' own parameter. The negative half fails
// the build if the signature is switched to, or widened to accept, the accounts' one.
static_assert(takes<nd::GetNewDownloadData, nd::NoParams> && !takes<nd::GetNewDownloadData, zen::NoParams>);
static_assert(takes<nd::GetJobCategoryData, nd::NoParams> && !takes<nd::GetJobCategoryData, zen::NoParams>);
static_assert(takes<nd::GetExamCategoryData, nd::NoParams> && !takes<nd::GetExamCategoryData, zen::NoParams>);
static_assert(takes<nd::GetInstituteCategoryData, nd::NoParams> && !takes<nd::GetInstituteCategoryData, zen::NoParams>);
// The three alert lists share one body type, so a single `AlertDetailBody` serves jobs, exams and
// institutes alike.
static_assert(takes<nd::GetJobsData, nd::AlertDetailBody> && takes<nd::GetExamsData, nd::AlertDetailBody> &&
              takes<nd::GetInstitutesData, nd::AlertDetailBody>);
// The free-download categories take the accounts' one.
static_assert(takes<fd::GetDownloadCategoryData, zen::NoParams> && !takes<fd::GetDownloadCategoryData, nd::NoParams>);
static_assert(takes<fd::GetDownloadContentData, fd::DownloadContentBody>);

namespace {

// A template because the replies are separate types; it needs only a `data` member that can be
// tested for presence and dereferenced to something with `size()`.
template <typename Reply>
QString listSummary(const Reply &reply)
{
    // Presence is tested before size, which keeps a missing list ("no list") apart from an empty
    // one ("0 items").
    if (!reply.data)
        return u"no list"_s;
    // The plural is fixed, so one element gives "1 items"; the expected texts in the rows rely on
    // that exact wording.
    return u"%1 items"_s.arg(reply.data->size());
}

// Flattens a reply into one line, so that a single string comparison covers the list, the flag and
// the message. `{"data":[],"Success":true}` becomes "0 items, Success true, Message absent". Field
// values inside the items do not show here; the writer rows cover those.
template <typename Reply>
QString summaryOf(const Reply &reply)
{
    // The flag has three states. The outer test is for presence and the inner one reads the value,
    // so a false flag is not mistaken for a missing one.
    const QString success = reply.success ? (*reply.success ? u"true"_s : u"false"_s) : u"absent"_s;
    return listSummary(reply) + u", Success "_s + success + u", Message "_s + reply.message.value_or(u"absent"_s);
}

// The reader's verdict on `json`: the summary of the record, or "type error".
QString readAs(const QString &record, const Json &json)
{
    // Only `JsonTypeError` becomes a verdict. Any other exception leaves this function, so a
    // different kind of failure cannot satisfy a row that expects "type error".
    try {
        if (record == "DownloadCategoryResponse"_L1)
            return summaryOf(fd::DownloadCategoryResponse::fromJson(json));
        if (record == "DownloadContentResponse"_L1)
            return summaryOf(fd::DownloadContentResponse::fromJson(json));
        if (record == "AlertCategoryResponse"_L1)
            return summaryOf(nd::AlertCategoryResponse::fromJson(json));
        if (record == "AlertDetailResponse"_L1)
            return summaryOf(nd::AlertDetailResponse::fromJson(json));
        if (record == "NewdownloadResponsemodel"_L1)
            return summaryOf(nd::NewdownloadResponsemodel::fromJson(json));
    } catch (const JsonTypeError &) {
        return u"type error"_s;
    }
    // Reached when no branch matches. No row expects this text, so a misspelt record name fails
    // its row and shows the name in the output.
    return u"unknown record "_s + record;
}

// The writer's output for what the reader made of `json`.
QByteArray rewritten(const QString &record, const Json &json)
{
    // There is no catch here, unlike in `readAs`: an input the reader refuses throws out of this
    // function, so writer rows must hold only input the reader accepts.
    Json out;
    if (record == "DownloadCategoryResponse"_L1)
        out = fd::DownloadCategoryResponse::fromJson(json).toJson();
    else if (record == "DownloadContentResponse"_L1)
        out = fd::DownloadContentResponse::fromJson(json).toJson();
    else if (record == "AlertCategoryResponse"_L1)
        out = nd::AlertCategoryResponse::fromJson(json).toJson();
    else if (record == "AlertDetailResponse"_L1)
        out = nd::AlertDetailResponse::fromJson(json).toJson();
    else if (record == "NewdownloadResponsemodel"_L1)
        out = nd::NewdownloadResponsemodel::fromJson(json).toJson();
    // The comparison is made on the dumped text, not on JSON values, so key order and the
    // difference between a null key and a missing key both count.
    return QByteArray::fromStdString(out.dump());
}

// The order matters: `mid(0, 4)` below picks the records that refuse null, so
// `NewdownloadResponsemodel` has to stay last. Each name must also match a branch in both `readAs`
// and `rewritten`.
const QStringList ListReplies = {u"DownloadCategoryResponse"_s, u"DownloadContentResponse"_s,
                                 u"AlertCategoryResponse"_s, u"AlertDetailResponse"_s, u"NewdownloadResponsemodel"_s};

} // namespace

// Qt Test runs each private slot as a test. A slot with a `_data` partner runs once per row of
// that partner's table, matched by name, so the two must be renamed together. The slots share no
// members, and none depends on another having run.
class TestDownloadRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readers_data();
    void readers();
    void writers_data();
    void writers();
    void bodies();
    void latestAlertItem();
    void alertTravelsAsExtra();
};

// Builds the reader table in two parts: cases that hold for all five replies, then those where one
// reply departs from the others or has keys of its own.
void TestDownloadRecords::readers_data()
{
    // The column names and types must match the `QFETCH` lines in `readers`, and each row streams
    // its values in this order. A bare literal is stored as a `QString`, which suits "expected";
    // "json" needs the `_ba` suffix.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    for (const QString &record : ListReplies) {
        // Kept in a variable because `addRow` formats with `%s` and needs a `char` pointer that
        // stays valid for every row of this pass.
        const QByteArray name = record.toLatin1();
        QTest::addRow("%s: no data", name.constData()) << record << R"({"Success":true})"_ba
                                                       << "no list, Success true, Message absent";
        // A null list reads the same as a missing one, while a false flag stays distinct from an
        // absent flag.
        QTest::addRow("%s: data null", name.constData())
            << record << R"({"data":null,"Success":false,"Message":"Nothing"})"_ba
            << "no list, Success false, Message Nothing";
        QTest::addRow("%s: data empty", name.constData()) << record << R"({"data":[],"Success":true})"_ba
                                                          << "0 items, Success true, Message absent";
        // An item with no keys still counts as an item, and explicit nulls for the flag and the
        // message read as absent.
        QTest::addRow("%s: two items", name.constData())
            << record << R"({"data":[{},{"id":"2"}],"Success":null,"Message":null})"_ba
            << "2 items, Success absent, Message absent";
        // Numbers are not turned into text: the id "2" is accepted in the row above, 7 is refused
        // here, and one bad item refuses the whole reply.
        QTest::addRow("%s: an id as a number", name.constData()) << record << R"({"data":[{"id":7}],"Success":true})"_ba
                                                                 << "type error";
        // Neither the text "true" nor the number 1 in the next row is taken as a flag; only a JSON
        // boolean or null passes.
        QTest::addRow("%s: Success as text", name.constData()) << record << R"({"Success":"true"})"_ba
                                                               << "type error";
        QTest::addRow("%s: Success as a number", name.constData()) << record << R"({"Success":1})"_ba
                                                                   << "type error";
        QTest::addRow("%s: Message as a flag", name.constData()) << record << R"({"Message":false})"_ba
                                                                 << "type error";
        QTest::addRow("%s: data as an object", name.constData()) << record << R"({"data":{"id":"1"}})"_ba
                                                                 << "type error";
        QTest::addRow("%s: data as text", name.constData()) << record << R"({"data":"1"})"_ba
                                                            << "type error";
        QTest::addRow("%s: a number item", name.constData()) << record << R"({"data":[1]})"_ba
                                                             << "type error";
        // Two of the records call their shown text "name", the other three "title". The key has to
        // be one the record reads, since an unread key is passed over and the row would then give
        // "1 items".
        const bool named = record == "DownloadContentResponse"_L1 || record == "AlertDetailResponse"_L1;
        QTest::addRow("%s: a shown text as a flag", name.constData())
            << record << (named ? R"({"data":[{"name":true}]})"_ba : R"({"data":[{"title":true}]})"_ba) << "type error";
        // Refused by all five, including the one that accepts null at the top level.
        QTest::addRow("%s: a top level that is a list", name.constData()) << record << "[]"_ba
                                                                          << "type error";
    }
    // A null item is an alert with every field absent in the latest alerts only.
    QTest::newRow("NewdownloadResponsemodel: a null item")
        << u"NewdownloadResponsemodel"_s << R"({"data":[null,{}],"Success":true})"_ba
        << "2 items, Success true, Message absent";
    // The first four entries of `ListReplies`, which leaves out the latest alerts covered by the
    // row above.
    for (const QString &record : ListReplies.mid(0, 4))
        QTest::addRow("%s: a null item", qPrintable(record)) << record << R"({"data":[null]})"_ba
                                                             << "type error";
    // The latest alerts read a missing map as an empty one; every other reply needs an object.
    QTest::newRow("NewdownloadResponsemodel: null") << u"NewdownloadResponsemodel"_s << "null"_ba
                                                    << "no list, Success absent, Message absent";
    for (const QString &record : ListReplies.mid(0, 4))
        QTest::addRow("%s: null", qPrintable(record)) << record << "null"_ba
                                                      << "type error";
    // "created_date" is any value in the latest alerts and a text in an alert list.
    for (const QByteArray &date : {"1718000000"_ba, "2.5"_ba, "true"_ba, R"({"d":1})"_ba, R"(["x"])"_ba}) {
        // The value is spliced in as raw JSON: 2.5 gives `{"data":[{"created_date":2.5}]}`. The
        // split literals join into "1 items, Success absent, Message absent".
        QTest::addRow("NewdownloadResponsemodel: created_date %s", date.constData())
            << u"NewdownloadResponsemodel"_s << R"({"data":[{"created_date":)"_ba + date + "}]}"
            << "1 items, Success "
               "absent, Message "
               "absent";
        // The same five values are refused here, so the two readers cannot share one rule for this
        // key.
        QTest::addRow("AlertDetailResponse: created_date %s", date.constData())
            << u"AlertDetailResponse"_s << R"({"data":[{"created_date":)"_ba + date + "}]}"
            << "type error";
    }
    // The counterpart of the refusals above: with a text the same key is accepted, so it is the
    // value's type that trips the reader.
    QTest::newRow("AlertDetailResponse: created_date text")
        << u"AlertDetailResponse"_s << R"({"data":[{"created_date":"2024-06-10"}]})"_ba
        << "1 items, Success absent, Message absent";
    // Only the six keys of an item are read, so other keys never trip the reader...
    QTest::newRow("DownloadContentResponse: an unknown key of any type")
        << u"DownloadContentResponse"_s << R"({"data":[{"size":12,"dfile":"a.pdf"}],"count":3})"_ba
        << "1 items, Success absent, Message absent";
    // ... but each of them is checked.
    for (const char *key : {"id", "name", "description", "dfile"})
        QTest::addRow("DownloadContentResponse: %s as a number", key)
            << u"DownloadContentResponse"_s << QByteArray(R"({"data":[{")") + key + R"(":1}]})"
            << "type error";
    // Each pass breaks a single key, for example `{"data":[{"title":1}]}`, so a failing row names
    // the field whose check is missing. The explicit `QByteArray` is needed because two `char`
    // pointers cannot be added.
    for (const char *key : {"id", "title", "image"})
        QTest::addRow("DownloadCategoryResponse: %s as a number", key)
            << u"DownloadCategoryResponse"_s << QByteArray(R"({"data":[{")") + key + R"(":1}]})"
            << "type error";
    // "created_date" is not in this list because the loop over dates above already refuses a
    // number for it.
    for (const char *key : {"id", "name", "description", "image", "extension"})
        QTest::addRow("AlertDetailResponse: %s as a number", key)
            << u"AlertDetailResponse"_s << QByteArray(R"({"data":[{")") + key + R"(":1}]})"
            << "type error";
    // "created_date" is left out on purpose: this record accepts a number there, and the row would
    // not give "type error".
    for (const char *key : {"id", "title", "description", "tblename", "image"})
        QTest::addRow("NewdownloadResponsemodel: %s as a number", key)
            << u"NewdownloadResponsemodel"_s << QByteArray(R"({"data":[{")") + key + R"(":1}]})"
            << "type error";
}

void TestDownloadRecords::readers()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // Parsing happens outside `readAs`, so malformed JSON in a row raises its own error and never
    // counts as "type error".
    QCOMPARE(readAs(record, Json::parse(json.toStdString())), expected);
}

// Every row goes through reader and writer in turn, so "written" describes the round trip, not a
// record built by hand.
void TestDownloadRecords::writers_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written");

    // Without a list: the category reply and the latest alerts still write "data" (null); the
    // document reply and the two alert replies leave the key out.
    QTest::newRow("DownloadCategoryResponse: no list") << u"DownloadCategoryResponse"_s << "{}"_ba
                                                       << R"({"data":null,"Success":null,"Message":null})"_ba;
    QTest::newRow("NewdownloadResponsemodel: no list") << u"NewdownloadResponsemodel"_s << "{}"_ba
                                                       << R"({"data":null,"Success":null,"Message":null})"_ba;
    // The input has the message first and the output has the flag first, so the order comes from
    // the writer even when the list is left out.
    QTest::newRow("DownloadContentResponse: no list")
        << u"DownloadContentResponse"_s << R"({"Message":"m","Success":false})"_ba
        << R"({"Success":false,"Message":"m"})"_ba;
    // An explicit null list is not echoed: it reads as no list, and this writer then drops the
    // key.
    QTest::newRow("AlertCategoryResponse: no list") << u"AlertCategoryResponse"_s << R"({"data":null})"_ba
                                                    << R"({"Success":null,"Message":null})"_ba;
    QTest::newRow("AlertDetailResponse: no list") << u"AlertDetailResponse"_s << "{}"_ba
                                                  << R"({"Success":null,"Message":null})"_ba;
    // An empty list is written by all of them.
    for (const QString &record : ListReplies)
        QTest::addRow("%s: empty list", qPrintable(record)) << record << R"({"Success":true,"data":[]})"_ba
                                                            << R"({"data":[],"Success":true,"Message":null})"_ba;
    // Items: every key in the record's own order, whatever the order that came, absent ones as null;
    // keys the record does not know are dropped.
    QTest::newRow("DownloadCategoryData order")
        << u"DownloadCategoryResponse"_s
        << R"({"Message":"ok","data":[{"image":"i.png","extra":1,"id":"1"}],"Success":true})"_ba
        << R"({"data":[{"id":"1","title":null,"image":"i.png"}],"Success":true,"Message":"ok"})"_ba;
    // The missing "description" is written as null in its place between "name" and "dfile", not
    // skipped or moved to the end.
    QTest::newRow("DownloadContentData order")
        << u"DownloadContentResponse"_s << R"({"data":[{"dfile":"a.pdf","name":"A","id":"9"}]})"_ba
        << R"({"data":[{"id":"9","name":"A","description":null,"dfile":"a.pdf"}],"Success":null,"Message":null})"_ba;
    // The empty second item keeps its position in the list and comes back with both keys null.
    QTest::newRow("AlertCategory order")
        << u"AlertCategoryResponse"_s << R"({"data":[{"title":"Bank Jobs","id":"11"},{}]})"_ba
        << R"({"data":[{"id":"11","title":"Bank Jobs"},{"id":null,"title":null}],"Success":null,"Message":null})"_ba;
    QTest::newRow("AlertDetail order")
        << u"AlertDetailResponse"_s
        << R"({"data":[{"extension":"jobs","image":"p.png","created_date":"d","description":"x","name":"N","id":"1"}]})"_ba
        << R"({"data":[{"id":"1","name":"N","description":"x","created_date":"d","image":"p.png","extension":"jobs"}],)"
           R"("Success":null,"Message":null})"_ba;
    // All six keys arrive in reverse, so a writer that merely kept the incoming order would fail.
    QTest::newRow("NewDownLoadData order")
        << u"NewdownloadResponsemodel"_s
        << R"({"data":[{"image":"p.png","created_date":"d","tblename":"jobs","description":"x","title":"T","id":"1"}]})"_ba
        << R"({"data":[{"id":"1","title":"T","description":"x","tblename":"jobs","created_date":"d","image":"p.png"}],)"
           R"("Success":null,"Message":null})"_ba;
    // A null item of the latest alerts comes back as an item with every field null; "created_date"
    // keeps its JSON value as it came.
    QTest::newRow("NewDownLoadData: null item and created_date values")
        << u"NewdownloadResponsemodel"_s
        << R"({"data":[null,{"created_date":1718000000},{"created_date":{"d":[1,"x"]}}],"Success":true})"_ba
        << R"({"data":[{"id":null,"title":null,"description":null,"tblename":null,"created_date":null,"image":null},)"
           R"({"id":null,"title":null,"description":null,"tblename":null,"created_date":1718000000,"image":null},)"
           R"({"id":null,"title":null,"description":null,"tblename":null,"created_date":{"d":[1,"x"]},"image":null}],)"
           R"("Success":true,"Message":null})"_ba;
    // A null input does not come back as null: it is read as an empty map and written as an object
    // with its three keys set to null.
    QTest::newRow("NewdownloadResponsemodel: null map") << u"NewdownloadResponsemodel"_s << "null"_ba
                                                        << R"({"data":null,"Success":null,"Message":null})"_ba;
}

void TestDownloadRecords::writers()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(rewritten(record, Json::parse(json.toStdString())), written);
}

// Both bodies hold one id and write it as JSON text, so "0" stays quoted and does not become a
// number.
void TestDownloadRecords::bodies()
{
    QCOMPARE(QByteArray::fromStdString(fd::DownloadContentBody{u"0"_s}.toJson().dump()), R"({"id":"0"})"_ba);
    QCOMPARE(QByteArray::fromStdString(nd::AlertDetailBody{u"11"_s}.toJson().dump()), R"({"id":"11"})"_ba);
}

// The record the alert lists build for the detail screen from an alert's six values equals the one
// the latest alerts read with the same values.
void TestDownloadRecords::latestAlertItem()
{
    // The values are positional, in the order id, title, description, tblename, created_date,
    // image. Several are plain strings, so swapping two of them would still compile and only the
    // comparison below would notice. The date is a `Json`, not a `QString`.
    const nd::NewDownLoadData built{u"1101"_s, u"Bank Clerk Recruitment"_s, u"Clerical posts."_s,
                                    u"jobs"_s, Json("2024-06-10 09:30:00"), u"http://127.0.0.1/p.png"_s};
    const auto read = nd::NewDownLoadData::fromJson(Json::parse(
        R"({"id":"1101","title":"Bank Clerk Recruitment","description":"Clerical posts.","tblename":"jobs",)"
        R"("created_date":"2024-06-10 09:30:00","image":"http://127.0.0.1/p.png"})"));
    QCOMPARE(read, built);
    // Guards the comparison above: an equality that always answered true would pass it but fail
    // here.
    QVERIFY(!(read == nd::NewDownLoadData{}));
    // A number and the same digits as text are different dates.
    auto numeric = built;
    // Both copies start from `built` and differ only in the date, so the inequality below can come
    // from nothing else.
    numeric.createdDate = Json(1718000000);
    auto text = built;
    text.createdDate = Json("1718000000");
    QVERIFY(!(numeric == text));
}

// Checks that an alert survives being stored in a `QVariant` and taken out again, with some fields
// set and the rest left absent.
void TestDownloadRecords::alertTravelsAsExtra()
{
    nd::NewDownLoadData alert;
    alert.id = u"9002"_s;
    alert.title = u"SSC Exam Calendar Released"_s;
    // A number is used for the date, so the round trip also has to preserve a JSON value that is
    // not text.
    alert.createdDate = Json(1718000000);
    const QVariant extra = QVariant::fromValue(alert);
    QVERIFY(extra.canConvert<nd::NewDownLoadData>());
    // Stricter than the check above: the variant must hold the alert type itself, not merely
    // something convertible to it.
    QCOMPARE(extra.metaType(), QMetaType::fromType<nd::NewDownLoadData>());
    // `value()` returns a default-constructed object when the conversion fails, which would differ
    // from this alert because three of its fields are set.
    QCOMPARE(extra.value<nd::NewDownLoadData>(), alert);
}

// Supplies `main` with a `QCoreApplication`, so no display is needed. The include after it is
// required because a `Q_OBJECT` class is defined in this source file and its generated code must
// be compiled here.
QTEST_GUILESS_MAIN(TestDownloadRecords)
#include "tst_download_records.moc"
