// The profile and support records: what each reader makes of the service's answers (absent and null
// keys, nulls inside lists, mistyped values), what each writer puts out and in which order, the
// picture part of an update, the check of a picture's address, and this feature's own NoParams.
#include "core/usecases/usecase.h"
#include "features/others/data/models/profile.model.h"
#include "features/others/data/models/reach_us.response.model.h"
#include "features/others/data/models/support.model.h"
#include "features/others/domain/usecases/others_usecases.h"

#include <QTest>
#include <type_traits>

using namespace zen;
using namespace zen::others;
using namespace Qt::StringLiterals;

namespace {

// The compact JSON of a writer's map, or "type error: <message>" when the reader refused the input.
template <typename Record>
QString readThenWrite(const QByteArray &input)
{
    // Reading and writing are tested in one pass. A field that was absent is written as null, so
    // the output shows the state of every field at once. Only type errors are turned into text;
    // another exception would fail the test.
    try {
        return toQString(Record::fromJson(parseJson(input)).toJson().dump());
    } catch (const JsonTypeError &e) {
        return u"type error: "_s + e.text();
    }
}

} // namespace

// Works on the records alone, without a server or a repository. Most tests here compare whole JSON
// texts, so the order of the written keys is part of what they fix, not only the values.
class TestOthersRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void profileAnswer_data();
    void profileAnswer();
    void profileFields();
    void centreList_data();
    void centreList();
    void acknowledgements_data();
    void acknowledgements();
    void requestWriters_data();
    void requestWriters();
    void updateLeavesThePictureOut();
    void newImagePart();
    void webPicture_data();
    void webPicture();
    void ownNoParams();
};

void TestOthersRecords::profileAnswer_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written");

    // Shared by the first two rows, since a missing key and a null one must read the same. The
    // writer puts out all three keys even when they are unset.
    const QString noData = uR"({"data":null,"Success":true,"Message":null})"_s;
    QTest::newRow("success without data") << R"({"Success":true})"_ba << noData;
    QTest::newRow("data null") << R"({"Success":true,"data":null})"_ba << noData;
    QTest::newRow("empty object") << "{}"_ba << uR"({"data":null,"Success":null,"Message":null})"_s;
    QTest::newRow("a top-level null reads as an empty map")
        << "null"_ba << uR"({"data":null,"Success":null,"Message":null})"_s;
    // The input order has no influence on the output: "Message" comes first here and last in the
    // result, and "extra" and "x" vanish without an error.
    QTest::newRow("keys in another order, unknown keys dropped")
        << R"({"Message":"Profile found","extra":1,"Success":true,"data":{"phone":"98","user_id":"1001","x":2}})"_ba
        << uR"({"data":{"user_id":"1001","first_name":null,"last_name":null,"email":null,"image":null,)"
           uR"("qualification":null,"city":null,"state":null,"phone":"98","address":null},"Success":true,)"
           uR"("Message":"Profile found"})"_s;
    // An empty object gives a profile that is present with ten unset fields, unlike null, which
    // gives no profile.
    QTest::newRow("data empty object: a profile without fields")
        << R"({"data":{},"Success":false})"_ba
        << uR"({"data":{"user_id":null,"first_name":null,"last_name":null,"email":null,"image":null,)"
           uR"("qualification":null,"city":null,"state":null,"phone":null,"address":null},"Success":false,)"
           uR"("Message":null})"_s;
    // Numbers are not converted to text. The error names the record that holds the field,
    // ProfileData, not the answer around it.
    QTest::newRow("a numeric user id is a type error")
        << R"({"data":{"user_id":1001},"Success":true})"_ba
        << u"type error: ProfileData.user_id: expected a string, got a number"_s;
    QTest::newRow("Success as text is a type error")
        << R"({"Success":"true"})"_ba
        << u"type error: ProfilupdateResponseModel.Success: expected a boolean, got a string"_s;
    QTest::newRow("data as a list is a type error")
        << R"({"data":[],"Success":true})"_ba
        << u"type error: ProfilupdateResponseModel.data: expected an object, got a list"_s;
    // At the top there is no field to name, so the message stops at the record.
    QTest::newRow("a list at the top is a type error")
        << "[]"_ba << u"type error: ProfilupdateResponseModel: expected an object, got a list"_s;
}

void TestOthersRecords::profileAnswer()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    QCOMPARE(readThenWrite<ProfilupdateResponseModel>(input), written);
}

// Each of the ten keys lands in its own field.
void TestOthersRecords::profileFields()
{
    // Each key holds its own position as text, so two swapped fields show up at once; identical
    // values would hide the mistake.
    const ProfileData d = ProfileData::fromJson(
        parseJson(R"({"user_id":"1","first_name":"2","last_name":"3","email":"4","image":"5","qualification":"6",)"
                  R"("city":"7","state":"8","phone":"9","address":"10"})"_ba));
    // Listed in the order of the keys above, because the loop expects "1" at index 0 and "10" at
    // index 9.
    const QList<std::optional<QString>> fields{d.userId,        d.firstName, d.lastName, d.email, d.image,
                                               d.qualification, d.city,      d.state,    d.phone, d.address};
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(fields[i], std::optional<QString>(QString::number(i + 1)));
}

void TestOthersRecords::centreList_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written");

    // What a null item turns into: all six keys are written, each as null.
    const QString emptyCentre = uR"({"id":null,"center_name":null,"image":null,"description":null,)"
                                uR"("latitude":null,"longitude":null})"_s;
    QTest::newRow("list null: absent") << R"({"Success":true,"centerslist":null})"_ba
                                       << uR"({"Success":true,"Message":null,"centerslist":null})"_s;
    QTest::newRow("list missing: absent")
        << R"({"Success":true})"_ba << uR"({"Success":true,"Message":null,"centerslist":null})"_s;
    // An empty list stays a list, while the two rows above give null, so the difference survives
    // reading and writing.
    QTest::newRow("empty list") << R"({"Success":true,"centerslist":[]})"_ba
                                << uR"({"Success":true,"Message":null,"centerslist":[]})"_s;
    QTest::newRow("a null item is a centre without fields")
        << R"({"Success":true,"centerslist":[null]})"_ba
        << uR"({"Success":true,"Message":null,"centerslist":[)"_s + emptyCentre + u"]}"_s;
    // The markup and the "&amp;" pass through untouched; the reader neither strips nor decodes
    // them.
    QTest::newRow("a centre without a name, HTML kept as sent")
        << R"({"Success":true,"Message":"ok","centerslist":[{"longitude":"2","id":"3","description":"<p>a &amp; b</p>","latitude":"1","image":"http://h/i.png"}]})"_ba
        << uR"({"Success":true,"Message":"ok","centerslist":[{"id":"3","center_name":null,"image":"http://h/i.png",)"
           uR"("description":"<p>a &amp; b</p>","latitude":"1","longitude":"2"}]})"_s;
    // The null between "b" and "a" keeps its place and nothing is sorted, so positions in the list
    // match those the service sent.
    QTest::newRow("order of items kept")
        << R"({"centerslist":[{"id":"b"},null,{"id":"a"}]})"_ba
        << uR"({"Success":null,"Message":null,"centerslist":[{"id":"b","center_name":null,"image":null,)"
           uR"("description":null,"latitude":null,"longitude":null},)"_s +
               emptyCentre +
               uR"(,{"id":"a","center_name":null,"image":null,"description":null,"latitude":null,"longitude":null}]})"_s;
    // Null is the one item that is tolerated without being an object. The error names the list's
    // field, because the item never became a centre.
    QTest::newRow("a number as an item is a type error")
        << R"({"centerslist":[1]})"_ba
        << u"type error: CenterModel.centerslist: expected a list of objects, got a number"_s;
    QTest::newRow("an object instead of the list is a type error")
        << R"({"centerslist":{}})"_ba << u"type error: CenterModel.centerslist: expected a list, got an object"_s;
    // Here the item is an object, so the error comes from inside it and names Centerslist.id,
    // without saying which item it was.
    QTest::newRow("a numeric id is a type error")
        << R"({"centerslist":[{"id":3}]})"_ba << u"type error: Centerslist.id: expected a string, got a number"_s;
    // Coordinates are texts in this record, so even a well-formed number is refused.
    QTest::newRow("numeric coordinates are a type error")
        << R"({"centerslist":[{"latitude":26.9}]})"_ba
        << u"type error: Centerslist.latitude: expected a string, got a number"_s;
}

void TestOthersRecords::centreList()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    QCOMPARE(readThenWrite<CenterModel>(input), written);
}

void TestOthersRecords::acknowledgements_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written");

    // Both answers consist of a flag and a message and follow the same rules, so the six rows run
    // for each. The record's name is also part of the expected error text.
    for (const QString &record : {u"UpdatepasswordResponseModel"_s, u"HelpResponseModel"_s}) {
        const QByteArray name = record.toLatin1();
        QTest::addRow("%s: only Success", name.constData())
            << record << R"({"Success":true})"_ba << uR"({"Success":true,"Message":null})"_s;
        QTest::addRow("%s: refusal with a message", name.constData())
            << record << R"({"Message":"Old password is incorrect.","Success":false,"data":[]})"_ba
            << uR"({"Success":false,"Message":"Old password is incorrect."})"_s;
        // An empty message must not collapse into null, since the record tells "said nothing" from
        // "not given".
        QTest::addRow("%s: empty message kept", name.constData())
            << record << R"({"Success":true,"Message":""})"_ba << uR"({"Success":true,"Message":""})"_s;
        QTest::addRow("%s: null reads as empty", name.constData())
            << record << "null"_ba << uR"({"Success":null,"Message":null})"_s;
        // No loose truth values: 1 is not taken for true.
        QTest::addRow("%s: Success as a number", name.constData())
            << record << R"({"Success":1})"_ba
            << u"type error: "_s + record + u".Success: expected a boolean, got a number"_s;
        QTest::addRow("%s: Message as an object", name.constData())
            << record << R"({"Success":false,"Message":{}})"_ba
            << u"type error: "_s + record + u".Message: expected a string, got an object"_s;
    }
}

void TestOthersRecords::acknowledgements()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    // A template argument can't come from a table, so the name picks the type here. Any name other
    // than HelpResponseModel is read as the password answer.
    if (record == "HelpResponseModel"_L1)
        QCOMPARE(readThenWrite<HelpResponseModel>(input), written);
    else
        QCOMPARE(readThenWrite<UpdatepasswordResponseModel>(input), written);
}

// The writers already run while the table is built; requestWriters() merely compares the two
// texts. The key order matters because the forms are sent in it.
void TestOthersRecords::requestWriters_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    QTest::newRow("profile lookup") << toQString(MyProfileRequestModel{u"1001"_s}.toJson().dump())
                                    << uR"({"user_id":"1001"})"_s;
    // The id is still written as null when unset; the key isn't left out.
    QTest::newRow("profile lookup without an id")
        << toQString(MyProfileRequestModel{}.toJson().dump()) << uR"({"user_id":null})"_s;
    // Numbered values expose a swap: the phone is third and the last name fourth, in the record as
    // well as in the output.
    QTest::newRow("profile update: nine texts in order")
        << toQString(ProfilUpdateRequestModel{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}
                         .toJson()
                         .dump())
        << uR"({"user_id":"1","first_name":"2","phone":"3","last_name":"4","email":"5","city":"6",)"
           uR"("address":"7","qualification":"8","course":"9"})"_s;
    // These fields are plain texts, so their default is "" and not null, unlike the id of the
    // profile lookup above.
    QTest::newRow("profile update: empty texts stay texts")
        << toQString(ProfilUpdateRequestModel{}.toJson().dump())
        << uR"({"user_id":"","first_name":"","phone":"","last_name":"","email":"","city":"","address":"",)"
           uR"("qualification":"","course":""})"_s;
    QTest::newRow("password change")
        << toQString(UpdatepasswordRequestModel{u"old"_s, u"new"_s, u"confirm"_s, u"1001"_s}.toJson().dump())
        << uR"({"oldpassword":"old","password":"new","confirmpassword":"confirm","user_id":"1001"})"_s;
    QTest::newRow("help request")
        << toQString(HelpRequestModel{u"Help"_s, u"Asha"_s, u"98"_s, u"a@b.c"_s, u"Hi"_s, u""_s, u""_s}.toJson().dump())
        << uR"({"subject":"Help","name":"Asha","contact":"98","email":"a@b.c","message":"Hi","address":"",)"
           uR"("center_id":""})"_s;
    // Fields left out of the initializer are written as null, whereas the help request above gives
    // its address and centre as "". The writer keeps the two apart.
    QTest::newRow("enquiry without its centre")
        << toQString(HelpRequestModel{.subject = u"Enquiry"_s}.toJson().dump())
        << uR"({"subject":"Enquiry","name":null,"contact":null,"email":null,"message":null,"address":null,)"
           uR"("center_id":null})"_s;
}

void TestOthersRecords::requestWriters()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

void TestOthersRecords::updateLeavesThePictureOut()
{
    ProfilUpdateRequestModel body{.userId = u"1001"_s};
    const Json without = body.toJson();
    // The namespace has to be spelled out: inside this class the bare name finds the test slot
    // newImagePart() first, which takes no argument.
    body.picture = zen::others::newImagePart(u"/tmp/me.png"_s);
    QVERIFY(body.toJson() == without);
    // Nine text keys and no tenth for the picture, which travels as a separate multipart part and
    // not through this map.
    QCOMPARE(body.toJson().size(), size_t(9));
}

void TestOthersRecords::newImagePart()
{
    // The path needn't exist: building the part only records it and doesn't open the file.
    const MultipartFile part = zen::others::newImagePart(uR"(/home/asha/my "best".png)"_s);
    QCOMPARE(part.field, u"new_image"_s);
    QCOMPARE(part.filePath, uR"(/home/asha/my "best".png)"_s);
    QCOMPARE(part.mimeType, u"application/octet-stream"_s);
    // The stored path keeps its quotes so that the file can still be opened; cutting to the last
    // segment and escaping happen only for the name that is sent.
    QCOMPARE(multipartFileName(part.filePath), u"my %22best%22.png"_s);
}

void TestOthersRecords::webPicture_data()
{
    QTest::addColumn<std::optional<QString>>("address");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("http") << std::optional(u"http://127.0.0.1:8080/files/images/profiles/asha.png"_s) << true;
    QTest::newRow("https") << std::optional(u"https://cdn.example/p/1.jpg?v=2"_s) << true;
    // The scheme is compared without regard to case, so capitals must not make a web address look
    // like something else.
    QTest::newRow("scheme in capitals") << std::optional(u"HTTPS://CDN.EXAMPLE/p.png"_s) << true;
    QTest::newRow("file") << std::optional(u"file:///etc/hostname"_s) << false;
    QTest::newRow("qrc") << std::optional(u"qrc:/logo/logo.webp"_s) << false;
    QTest::newRow("data") << std::optional(u"data:image/png;base64,iVBORw0KGgo="_s) << false;
    QTest::newRow("no scheme") << std::optional(u"images/asha.png"_s) << false;
    QTest::newRow("an absolute path") << std::optional(u"/etc/hostname"_s) << false;
    // It has a host but no scheme, and nothing is assumed in its place.
    QTest::newRow("scheme-relative") << std::optional(u"//cdn.example/p.png"_s) << false;
    // The third slash leaves the host empty and makes the rest a path, so the right scheme alone
    // is not enough.
    QTest::newRow("http without a host") << std::optional(u"http:///etc/hostname"_s) << false;
    QTest::newRow("ftp") << std::optional(u"ftp://files.example/p.png"_s) << false;
    QTest::newRow("javascript") << std::optional(u"javascript:alert(1)"_s) << false;
    QTest::newRow("empty") << std::optional(u""_s) << false;
    // An unset address gives false just like an empty one, so callers can pass the profile's image
    // without checking it first.
    QTest::newRow("absent") << std::optional<QString>() << false;
}

void TestOthersRecords::webPicture()
{
    QFETCH(std::optional<QString>, address);
    QFETCH(bool, fetched);
    QCOMPARE(isWebPicture(address), fetched);
}

void TestOthersRecords::ownNoParams()
{
    // The two types share a name in different namespaces. These checks run at compile time: they
    // must stay distinct, and the core one must not convert silently into this feature's own.
    static_assert(!std::is_same_v<zen::others::NoParams, zen::NoParams>);
    static_assert(!std::is_convertible_v<zen::NoParams, zen::others::NoParams>);
    // Ties the centre list's use case to this feature's type; switching it to the core one would
    // stop the build here.
    static_assert(std::is_base_of_v<UseCase<CenterModel, zen::others::NoParams>, GetRechesData>);
    QVERIFY(zen::others::NoParams{} == zen::others::NoParams{});
}

// No window system is needed, as the records use only core types.
QTEST_GUILESS_MAIN(TestOthersRecords)
#include "tst_others_records.moc"
