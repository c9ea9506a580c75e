// The stand-in's profile and support endpoints as a client sees them on the wire: the seeded
// profiles and centres, the refusals of each endpoint with their messages, what an update stores
// (fields, picture, the request's parts in /__control/requests) and a changed password at the next
// sign-in.
#include "core/network/http_client.h"
#include "dev_server.h"
#include "others_fixtures.h"
#include "support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace zen;
using namespace Qt::StringLiterals;
using devserver::DevServer;
using Json = nlohmann::ordered_json;

using zen::test::AshaPassword;

namespace {

// A body that isn't JSON doesn't throw here: with exceptions off, parse() returns a discarded
// value, which then fails the checks made on it.
Json parsed(const HttpResponse &r)
{
    return Json::parse(r.body.toStdString(), nullptr, false);
}

// The compact text keeps the keys in the order they were inserted, so comparing two dumps checks
// key order as well as values, and a failed QCOMPARE prints both sides.
QString dumped(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// A missing key, a value that isn't a string and an `object` that isn't a JSON object all give a
// null QString, so a comparison with a non-empty text fails instead of throwing. A null QString
// equals an empty one, so this can't tell "" from a missing key.
QString text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

// Qt calls init() and cleanup() around each test function and each data row, so each runs against
// a newly seeded server of its own. What one row stores, such as a changed password or an uploaded
// picture, can't reach the next. The tests compare two views of the same server: the answers on
// the wire, fetched through `http`, and the state read straight from the server object.
class TestOthersStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> server;
    // Made with the server's address, so it can only be built once the server listens.
    std::unique_ptr<QtHttpClient> http;

    // Gives an absolute address. The server's port differs from test to test, so it has to be put
    // together at the time of the call.
    QUrl api(const QString &endpoint) const
    {
        return QUrl(server->baseUrl().toString() + u"/v_123_new_api/"_s + endpoint);
    }
    // Sends a plain form and gives the parsed body for status 200. Any other status comes back as
    // a bare JSON number, for example 405, so a comparison of dumps shows the status where an
    // object was expected.
    Json post(const QString &endpoint, FormFields fields)
    {
        const HttpResponse r = zentest::waitFor(http->postForm(api(endpoint), std::move(fields)));
        return r.status == 200 ? parsed(r) : Json(r.status);
    }

private Q_SLOTS:
    // Port 0 lets the system pick a free port, so tests running side by side don't collide.
    // listen() has to come before the client is made, since baseUrl() carries the port that was
    // picked.
    void init()
    {
        server = std::make_unique<DevServer>();
        QVERIFY(server->listen(0) != 0);
        http = std::make_unique<QtHttpClient>(server->baseUrl(), 5000);
    }
    // The client goes before the server it talks to. Qt also runs this after a failed check, so
    // nothing is left over for the next row.
    void cleanup()
    {
        http.reset();
        server.reset();
    }

    void seededProfiles_data();
    void seededProfiles();
    void profileOfANewAccount();
    void refusals_data();
    void refusals();
    void methods_data();
    void methods();
    void updateStoresFieldsAndPicture();
    void uploadsGoWithReset();
    void passwordChange();
    void enquiriesStored();
    void centres();
};

void TestOthersStandin::seededProfiles_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("course");

    QTest::newRow("Asha") << u"1001"_s << u"Asha"_s << u"Banking Exams"_s;
    QTest::newRow("Rohan") << u"1002"_s << u"Rohan"_s << u"SSC Exams"_s;
    QTest::newRow("Priya") << u"1003"_s << u"Priya"_s << u"Railway Exams"_s;
    QTest::newRow("Kabir") << u"1004"_s << u"Kabir"_s << u"State Civil Services"_s;
}

// Ten texts in the client's order; "state" is the title of a seeded course, the picture is served.
void TestOthersStandin::seededProfiles()
{
    QFETCH(QString, userId);
    QFETCH(QString, firstName);
    QFETCH(QString, course);
    const Json answer = post(u"myprofile"_s, {{u"user_id"_s, userId}});
    QCOMPARE(answer.value("Success", false), true);
    // `answer` is const, so operator[] can't add a missing key and needs "data" to be there. The
    // Success check above ends the test first when the endpoint refuses.
    const Json &data = answer["data"];
    QStringList keys;
    // ordered_json walks the keys in the order of the body, which is what lets the list below
    // check the order on the wire.
    for (const auto &[key, value] : data.items()) {
        keys << QString::fromStdString(key);
        // The key is passed as the failure message, so a null or empty value is reported by its
        // name.
        QVERIFY2(value.is_string() && !value.get<std::string>().empty(), key.c_str());
    }
    QCOMPARE(keys, (QStringList{u"user_id"_s, u"first_name"_s, u"last_name"_s, u"email"_s, u"image"_s,
                                u"qualification"_s, u"city"_s, u"state"_s, u"phone"_s, u"address"_s}));
    QCOMPARE(text(data, "user_id"), userId);
    QCOMPARE(text(data, "first_name"), firstName);
    QCOMPARE(text(data, "state"), course);
    QStringList titles;
    for (const Json &c : server->state()["courses"])
        titles << text(c, "title");
    QVERIFY(titles.contains(course));
    // The same e-mail and phone as the account.
    for (const Json &user : server->state()["users"])
        if (text(user, "id") == userId) {
            QCOMPARE(text(data, "email"), text(user, "email"));
            QCOMPARE(text(data, "phone"), text(user, "phone"));
        }
    const HttpResponse picture = zentest::waitFor(http->get(QUrl(text(data, "image"))));
    QCOMPARE(picture.status, 200);
    // The bytes a PNG file starts with. The hex escape ends at "P", which is no hex digit, so this
    // is byte 0x89 followed by the three letters.
    QVERIFY(picture.body.startsWith("\x89PNG"));
}

// A student registered while the stand-in runs has a profile made from the account.
void TestOthersStandin::profileOfANewAccount()
{
    const Json registered = post(u"user_register"_s, {{u"name"_s, u"Meera Das"_s},
                                                      {u"phone"_s, u"9000000001"_s},
                                                      {u"password"_s, u"meera-pass"_s},
                                                      {u"confirmpassword"_s, u"meera-pass"_s},
                                                      {u"email"_s, u"meera@example.com"_s},
                                                      {u"city"_s, u"Goa"_s}});
    QCOMPARE(registered.value("Success", false), true);
    // The registration answers with the id as a JSON number, while the profile endpoint takes and
    // returns it as text, hence the conversion.
    const QString id = QString::number(registered["data"]["id"].get<int>());
    // Held by value: the answer of post() is a temporary, and a copy of its "data" outlives it.
    const Json data = post(u"myprofile"_s, {{u"user_id"_s, id}})["data"];
    QCOMPARE(text(data, "user_id"), id);
    // The account's single name goes whole into the first name: "Meera Das" isn't split at the
    // blank.
    QCOMPARE(text(data, "first_name"), u"Meera Das"_s);
    QCOMPARE(text(data, "city"), u"Goa"_s);
    QVERIFY(data["qualification"].is_null());
    // What the account doesn't know is null, not left out, so a new profile has the same ten keys
    // as a seeded one.
    QCOMPARE(data.size(), size_t(10));
}

// The rows start from a full set of fields and change as little as possible, so the expected
// message can only come from the changed field. Where several fields are wrong, the row shows
// which check comes first.
void TestOthersStandin::refusals_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<QString>("message");

    const FormFields profile{{u"user_id"_s, u"1001"_s}, {u"first_name"_s, u"Asha"_s}, {u"phone"_s, u"1"_s},
                             {u"last_name"_s, u"V"_s},  {u"email"_s, u"x@y.z"_s},     {u"city"_s, u""_s},
                             {u"address"_s, u""_s},     {u"qualification"_s, u""_s},  {u"course"_s, u"SSC Exams"_s}};
    // Takes the list by value, so the base set stays as it is for the next row. It only replaces
    // the value of a key that is already there; a key that isn't in the list is not added.
    auto with = [](FormFields f, const QString &key, const QString &value) {
        for (auto &[k, v] : f)
            if (k == key)
                v = value;
        return f;
    };
    QTest::newRow("myprofile: unknown student")
        << u"myprofile"_s << FormFields{{u"user_id"_s, u"0"_s}} << u"User not found"_s;
    // A missing id is answered like an unknown one.
    QTest::newRow("myprofile: no user id") << u"myprofile"_s << FormFields{} << u"User not found"_s;
    QTest::newRow("updateprofile: unknown student")
        << u"updateprofile"_s << with(profile, u"user_id"_s, u"0"_s) << u"User not found"_s;
    // Two blanks, not an empty text: a first name made of white space counts as missing.
    QTest::newRow("updateprofile: no first name")
        << u"updateprofile"_s << with(profile, u"first_name"_s, u"  "_s) << u"Please enter your first name."_s;
    QTest::newRow("updateprofile: a course that isn't offered")
        << u"updateprofile"_s << with(profile, u"course"_s, u"Astronomy"_s) << u"Please select a valid course."_s;
    QTest::newRow("updateprofile: no course")
        << u"updateprofile"_s << with(profile, u"course"_s, u""_s) << u"Please select a valid course."_s;
    const FormFields password{{u"oldpassword"_s, AshaPassword},
                              {u"password"_s, u"abcdefghijkl"_s},
                              {u"confirmpassword"_s, u"abcdefghijkl"_s},
                              {u"user_id"_s, u"1001"_s}};
    QTest::newRow("updatepassword: unknown student")
        << u"updatepassword"_s << with(password, u"user_id"_s, u"0"_s) << u"User not found"_s;
    QTest::newRow("updatepassword: wrong old password")
        << u"updatepassword"_s << with(password, u"oldpassword"_s, u"Pass +&word 2"_s)
        << u"Old password is incorrect."_s;
    // The old password is checked before the new one is looked at. With all three empty the answer
    // is about the old password, and only the next row, with the right old password, gets as far
    // as the empty new one.
    QTest::newRow("updatepassword: all empty") << u"updatepassword"_s
                                               << FormFields{{u"oldpassword"_s, u""_s},
                                                             {u"password"_s, u""_s},
                                                             {u"confirmpassword"_s, u""_s},
                                                             {u"user_id"_s, u"1001"_s}}
                                               << u"Old password is incorrect."_s;
    // Both new texts are emptied so that they still match; with just one of them empty, the row
    // could be refused for the mismatch instead.
    QTest::newRow("updatepassword: no new password")
        << u"updatepassword"_s << with(with(password, u"password"_s, u""_s), u"confirmpassword"_s, u""_s)
        << u"Please enter a new password."_s;
    // The two differ only in the case of the last letter, so the comparison has to be
    // case-sensitive to refuse this.
    QTest::newRow("updatepassword: not confirmed")
        << u"updatepassword"_s << with(password, u"confirmpassword"_s, u"abcdefghijkL"_s)
        << u"New password and confirm password do not match."_s;
    // Name, contact, e-mail and message are empty in this set, and the refusals below are still
    // about the centre or the subject.
    const FormFields enquiry{{u"subject"_s, u"Enquiry"_s}, {u"name"_s, u""_s},    {u"contact"_s, u""_s},
                             {u"email"_s, u""_s},          {u"message"_s, u""_s}, {u"address"_s, u"Jaipur"_s},
                             {u"center_id"_s, u"1"_s}};
    QTest::newRow("common_enquiry: an enquiry without its centre")
        << u"common_enquiry"_s << with(enquiry, u"center_id"_s, u""_s) << u"Please choose a centre."_s;
    QTest::newRow("common_enquiry: an enquiry for an unknown centre")
        << u"common_enquiry"_s << with(enquiry, u"center_id"_s, u"4"_s) << u"Please choose a centre."_s;
    // The subjects that enquiriesStored sees accepted are "Help" and "Enquiry".
    QTest::newRow("common_enquiry: another subject")
        << u"common_enquiry"_s << with(enquiry, u"subject"_s, u"Complaint"_s) << u"Unknown enquiry subject."_s;
}

void TestOthersStandin::refusals()
{
    QFETCH(QString, endpoint);
    QFETCH(FormFields, fields);
    QFETCH(QString, message);
    post(u"centerslist"_s, {}); // the area's containers are made with its first request
    // Taken after the warm-up request, because containers made by the tested request itself would
    // look like a change caused by the refusal.
    const Json before = server->publicState();
    const Json answer = post(endpoint, fields);
    // Built with the same ordered type, so the text fixes the order of the two keys and allows no
    // third one. It also fixes the status: a refusal travels with 200, since post() would turn
    // another status into a number.
    QCOMPARE(QString::fromStdString(answer.dump()),
             QString::fromStdString(Json{{"Success", false}, {"Message", message.toStdString()}}.dump()));
    // A refusal changes nothing (the password hashes, which publicState leaves out, are checked in
    // passwordChange).
    QCOMPARE(dumped(server->publicState()), dumped(before));
}

void TestOthersStandin::methods_data()
{
    QTest::addColumn<QString>("endpoint");
    for (const QString &e :
         {u"myprofile"_s, u"updateprofile"_s, u"updatepassword"_s, u"common_enquiry"_s, u"centerslist"_s})
        QTest::newRow(qPrintable(e)) << e;
}

// The endpoints answer POST only. A GET is turned away by its method, before a missing user id or
// an empty form could matter.
void TestOthersStandin::methods()
{
    QFETCH(QString, endpoint);
    const HttpResponse r = zentest::waitFor(http->get(api(endpoint)));
    QCOMPARE(r.status, 405);
}

// Follows one picture through the whole update: file on disk, multipart request, answer, download,
// recorded request, stored profile and account. The later steps build on the earlier ones, so the
// order of the blocks matters, above all for the number in the picture's address.
void TestOthersStandin::updateStoresFieldsAndPicture()
{
    QTemporaryDir dir;
    // The name holds double quotes, which also delimit the file name in the part's header. They
    // have to arrive escaped, as the check for %22 further down expects.
    QFile file(dir.filePath(uR"(say "cheese".png)"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given and counts 8 signature bytes, 20 letters and blanks, and the 4 bytes of
    // "\r\n--". Those last four look like the start of a multipart boundary, so a parser that cuts
    // at the first line break followed by two dashes would lose them.
    const QByteArray bytes("\x89PNG\r\n\x1a\nnot really a picture\r\n--", 32);
    file.write(bytes);
    file.close();

    // The order counts: the recorded parts are checked by index below, with "user_id" at 0 and
    // "course" at 8. The e-mail and the phone differ from the account's on purpose, to show that
    // they are not taken over.
    const FormFields fields{
        {u"user_id"_s, u"1002"_s},        {u"first_name"_s, u"Rohan"_s},      {u"phone"_s, u"0000000000"_s},
        {u"last_name"_s, u"Mehta Jr"_s},  {u"email"_s, u"new@example.com"_s}, {u"city"_s, u"Nagpur"_s},
        {u"address"_s, u"9 Ring Road"_s}, {u"qualification"_s, u"M.Tech"_s},  {u"course"_s, u"Railway Exams"_s}};
    const HttpResponse r = zentest::waitFor(
        http->postMultipart(api(u"updateprofile"_s), fields,
                            {MultipartFile{u"new_image"_s, file.fileName(), u"application/octet-stream"_s}}));
    QCOMPARE(r.status, 200);
    const Json answer = parsed(r);
    QCOMPARE(answer.value("Success", false), true);
    QCOMPARE(text(answer, "Message"), u"Profile updated successfully"_s);
    const Json &data = answer["data"];
    QCOMPARE(text(data, "last_name"), u"Mehta Jr"_s);
    QCOMPARE(text(data, "city"), u"Nagpur"_s);
    QCOMPARE(text(data, "state"), u"Railway Exams"_s);
    QCOMPARE(text(data, "qualification"), u"M.Tech"_s);
    // The e-mail and the phone stay the account's.
    QCOMPARE(text(data, "email"), u"rohan.mehta@example.com"_s);
    QCOMPARE(text(data, "phone"), u"9123456780"_s);
    const QString image = text(data, "image");
    // The name is built from the student's id, a running number and the extension of the uploaded
    // file.
    QCOMPARE(image, server->baseUrl().toString() + u"/uploads/profiles/1002-1.png"_s);
    QCOMPARE(zentest::waitFor(http->get(QUrl(image))).body, bytes);

    // The parts as the control endpoint shows them.
    const Json recorded =
        parsed(zentest::waitFor(http->get(QUrl(server->baseUrl().toString() + u"/__control/requests"_s))));
    // Points into `recorded`, which stays unchanged until the end of the test. The loop keeps the
    // last match.
    const Json *update = nullptr;
    for (const Json &req : recorded)
        if (req.value("endpoint", "") == "updateprofile")
            update = &req;
    QVERIFY(update);
    const Json &parts = (*update)["parts"];
    // The nine fields and the file.
    QCOMPARE(parts.size(), size_t(10));
    QCOMPARE(text(parts[0], "name"), u"user_id"_s);
    // A plain field has a null file name, which is what tells it from an uploaded file.
    QVERIFY(parts[0]["filename"].is_null());
    QCOMPARE(text(parts[8], "name"), u"course"_s);
    QCOMPARE(text(parts[9], "name"), u"new_image"_s);
    QCOMPARE(text(parts[9], "filename"), u"say %22cheese%22.png"_s);
    QCOMPARE(text(parts[9], "content_type"), u"application/octet-stream"_s);
    QCOMPARE(parts[9].value("size", 0), 32);
    // The bytes travel as base64 because 0x89 on its own is not valid UTF-8 and couldn't stand in
    // a JSON text.
    QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(parts[9].value("data_base64", ""))), bytes);

    // The account follows the profile; the next lookup gives the stored profile.
    const Json profile = post(u"myprofile"_s, {{u"user_id"_s, u"1002"_s}});
    QCOMPARE(dumped(profile["data"]), dumped(data));
    const Json login = post(u"new_user_login"_s, {{u"email"_s, u"rohan.mehta@example.com"_s},
                                                  {u"password"_s, u"rohan@123"_s},
                                                  {u"platform"_s, u"windows"_s},
                                                  {u"device_id"_s, u"d"_s}});
    // The account has one name, joined from the two of the profile: "Rohan" and "Mehta Jr".
    QCOMPARE(text(login["userdata"][0], "name"), u"Rohan Mehta Jr"_s);
    QCOMPARE(text(login["userdata"][0], "image"), image);

    // Without a picture the stored one stays; a second picture gets a new address.
    Json again = post(u"updateprofile"_s, fields);
    // This update went as a plain form without a picture and used up no number, so the upload that
    // follows becomes 1002-2 and not 1002-3.
    QCOMPARE(text(again["data"], "image"), image);
    const HttpResponse second = zentest::waitFor(http->postMultipart(
        api(u"updateprofile"_s), fields, {MultipartFile{u"new_image"_s, file.fileName(), QString()}}));
    QCOMPARE(text(parsed(second)["data"], "image"), server->baseUrl().toString() + u"/uploads/profiles/1002-2.png"_s);
}

void TestOthersStandin::uploadsGoWithReset()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"p.gif"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIF89a....");
    file.close();
    // Only three of the nine fields are sent. The update is accepted all the same, as the new
    // picture address below shows.
    const FormFields fields{{u"user_id"_s, u"1001"_s}, {u"first_name"_s, u"Asha"_s}, {u"course"_s, u"SSC Exams"_s}};
    const Json answer = parsed(zentest::waitFor(http->postMultipart(
        api(u"updateprofile"_s), fields, {MultipartFile{u"new_image"_s, file.fileName(), QString()}})));
    const QString image = text(answer["data"], "image");
    QVERIFY2(image.endsWith(u"/uploads/profiles/1001-1.gif"_s), qPrintable(image));
    // Served before the reset, so the 404 afterwards can only come from the reset.
    QCOMPARE(zentest::waitFor(http->get(QUrl(image))).status, 200);

    // This is the server's own reset(), not that of the unique_ptr: the server keeps running at
    // the same address with its seeded data back, so the old address can be asked for again.
    server->reset();
    QCOMPARE(zentest::waitFor(http->get(QUrl(image))).status, 404);
    QCOMPARE(text(post(u"myprofile"_s, {{u"user_id"_s, u"1001"_s}})["data"], "image"),
             server->baseUrl().toString() + u"/files/images/profiles/asha.png"_s);
    // A path out of the upload folder is not served.
    QCOMPARE(zentest::waitFor(http->get(QUrl(server->baseUrl().toString() + u"/uploads/../profiles.json"_s))).status,
             404);
}

void TestOthersStandin::passwordChange()
{
    // Tells whether a sign-in with this password is accepted. A missing "Success" counts as a
    // refusal.
    const auto login = [&](const QString &password) {
        return post(u"new_user_login"_s, {{u"email"_s, u"asha.verma@example.com"_s},
                                          {u"password"_s, password},
                                          {u"platform"_s, u"windows"_s},
                                          {u"device_id"_s, u"d"_s}})
            .value("Success", false);
    };
    // A copy, so it still holds the old hash after the password has changed.
    const Json hashBefore = server->state()["users"][0]["password"];
    const FormFields wrong{{u"oldpassword"_s, u"nope"_s},
                           {u"password"_s, u"abcdefghijkl"_s},
                           {u"confirmpassword"_s, u"abcdefghijkl"_s},
                           {u"user_id"_s, u"1001"_s}};
    // The default is true, so an answer without "Success" fails the check instead of passing for a
    // refusal.
    QCOMPARE(post(u"updatepassword"_s, wrong).value("Success", true), false);
    QCOMPARE(dumped(server->state()["users"][0]["password"]), dumped(hashBefore));

    const FormFields right{{u"oldpassword"_s, AshaPassword},
                           {u"password"_s, u"abcdefghijkl"_s},
                           {u"confirmpassword"_s, u"abcdefghijkl"_s},
                           {u"user_id"_s, u"1001"_s}};
    const Json changed = post(u"updatepassword"_s, right);
    QCOMPARE(QString::fromStdString(changed.dump()),
             uR"({"Success":true,"Message":"Password changed successfully"})"_s);
    // Stored as a new salted hash, never in clear.
    const Json &record = server->state()["users"][0]["password"];
    QVERIFY(record != hashBefore);
    // The salt is kept beside the hash as 32 characters of text.
    QCOMPARE(QString::fromStdString(record.value("salt", "")).size(), 32);
    // Searches the dump of the whole state, so a clear copy of the new password in another place,
    // such as a log of requests, would be found too.
    QVERIFY(!QByteArray::fromStdString(server->state().dump()).contains("abcdefghijkl"));
    QVERIFY(login(u"abcdefghijkl"_s));
    // The old password has to stop working; a change that merely added the new one would pass the
    // line above.
    QVERIFY(!login(AshaPassword));
}

void TestOthersStandin::enquiriesStored()
{
    // A "Help" enquiry needs no centre, unlike the "Enquiry" refused in refusals_data, and its
    // answer carries no message.
    const FormFields help{{u"subject"_s, u"Help"_s}, {u"name"_s, u""_s},    {u"contact"_s, u""_s},  {u"email"_s, u""_s},
                          {u"message"_s, u""_s},     {u"address"_s, u""_s}, {u"center_id"_s, u""_s}};
    QCOMPARE(QString::fromStdString(post(u"common_enquiry"_s, help).dump()), uR"({"Success":true})"_s);
    const FormFields enquiry{{u"subject"_s, u"Enquiry"_s},
                             {u"name"_s, u"Asha"_s},
                             {u"contact"_s, u"9876543210"_s},
                             {u"email"_s, u"a@example.com"_s},
                             {u"message"_s, u"Batch timings?\nThanks"_s},
                             {u"address"_s, u"Jaipur"_s},
                             {u"center_id"_s, u"1"_s}};
    QCOMPARE(QString::fromStdString(post(u"common_enquiry"_s, enquiry).dump()),
             uR"({"Success":true,"Message":"Thank you! The centre will contact you soon."})"_s);
    const Json &stored = server->state()["enquiries"];
    // Both are kept, in the order they came in.
    QCOMPARE(stored.size(), size_t(2));
    QCOMPARE(dumped(stored[0]),
             uR"({"subject":"Help","name":"","contact":"","email":"","message":"","address":"","center_id":""})"_s);
    // The line break survives the form encoding and the storage.
    QCOMPARE(text(stored[1], "message"), u"Batch timings?\nThanks"_s);
    QCOMPARE(text(stored[1], "address"), u"Jaipur"_s);
}

void TestOthersStandin::centres()
{
    const HttpResponse r = zentest::waitFor(http->postEmpty(api(u"centerslist"_s)));
    QCOMPARE(r.status, 200);
    // The marker stands for the server's address in the seeded data and has to be replaced before
    // the answer goes out, or the picture addresses would lead nowhere.
    QVERIFY(!r.body.contains("{{base}}"));
    const Json answer = parsed(r);
    QCOMPARE(answer.value("Success", false), true);
    const Json &list = answer["centerslist"];
    // Counts the null entry as well, so four real centres remain.
    QCOMPARE(list.size(), size_t(5));
    int nulls = 0;
    int unnamed = 0;
    for (const Json &c : list) {
        // A client has to cope with a null in the list. It is counted and skipped here, since the
        // checks below need an object.
        if (c.is_null()) {
            ++nulls;
            continue;
        }
        // Looks for the key itself: a centre whose name is null would not be counted.
        if (!c.contains("center_name"))
            ++unnamed;
        QVERIFY(text(c, "description").startsWith(u'<'));
        const HttpResponse picture = zentest::waitFor(http->get(QUrl(text(c, "image"))));
        QCOMPARE(picture.status, 200);
    }
    QCOMPARE(nulls, 1);
    QCOMPARE(unnamed, 1);
    // One description holds a file: picture that a client must leave out, and an http one.
    const QString jaipur = text(list[0], "description");
    QVERIFY(jaipur.contains(u"<img src=\"file:///etc/hostname\">"_s));
    // The address inside the HTML is filled in too, not just the one in the "image" key.
    QVERIFY(jaipur.contains(server->baseUrl().toString() + u"/files/images/centers/classroom.png"_s));
}

// No window is needed, so the test runs on a QCoreApplication, which still gives the requests
// their event loop.
QTEST_GUILESS_MAIN(TestOthersStandin)
#include "tst_others_standin.moc"
