// Profile and support: the profile lookup and update, the change of password, the help and
// enquiry form and the list of centres.
//  - state()["profiles"] (seed: profiles.json): user id -> the ten texts of the client's profile
//    record; a student without an entry (a new registration) gets one made from the account;
//  - state()["centers"] (seed: centers.json): the centre list as the service sends it (HTML
//    descriptions, a centre without "center_name", a null item);
//  - state()["enquiries"]: every help request and centre enquiry received, fields as sent;
//  - state()["profile_uploads"]: the number of pictures received; each is kept in the server's
//    upload folder as profiles/<user id>-<n>.<png|jpg|gif|webp|bmp|bin> and served under
//    "/uploads/profiles/".
// Passwords are checked and stored through account_passwords.h, as the sign-in reads them.
#include "account_passwords.h"
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

#include <QDir>
#include <QFile>

namespace devserver {

namespace {

using endpoint_util::declined;
using endpoint_util::ensure;
using endpoint_util::text;
using endpoint_util::utf8;

const char *const kProfileKeys[] = {"user_id",       "first_name", "last_name", "email", "image",
                                    "qualification", "city",       "state",     "phone", "address"};

Json textOrNull(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? *it : Json(nullptr);
}

// Makes sure the state holds every container this area uses, so that no lookup inserts a top-level
// key later (an insertion into the ordered state may move the values that a handler points at).
void prepareOthers(DevServer &server)
{
    ensure(server.state(), "users", Json::array());
    ensure(server.state(), "courses", Json::array());
    ensure(server.state(), "profiles", Json::object());
    ensure(server.state(), "centers", Json::array());
    ensure(server.state(), "enquiries", Json::array());
    if (!server.state()["profile_uploads"].is_number_integer())
        server.state()["profile_uploads"] = 0;
}

Json *userById(DevServer &server, const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    for (Json &user : server.state()["users"])
        if (text(user, "id") == id)
            return &user;
    return nullptr;
}

// The student's profile with exactly the ten keys (texts or null): the stored one, or one made from
// the account.
Json profileOf(DevServer &server, const Json &user)
{
    const Json &stored = server.state()["profiles"].value(utf8(text(user, "id")), Json());
    Json profile = Json::object();
    if (stored.is_object()) {
        for (const char *key : kProfileKeys)
            profile[key] = textOrNull(stored, key);
        return profile;
    }
    for (const char *key : kProfileKeys)
        profile[key] = nullptr;
    profile["user_id"] = textOrNull(user, "id");
    profile["first_name"] = textOrNull(user, "name");
    for (const char *key : {"email", "image", "city", "phone", "address"})
        profile[key] = textOrNull(user, key);
    return profile;
}

bool isCourseTitle(DevServer &server, const QString &title)
{
    for (const Json &course : server.state()["courses"])
        if (!title.isEmpty() && text(course, "title") == title)
            return true;
    return false;
}

// The file suffix for a picture's bytes, read from its first bytes (never from the name it came with).
QString pictureSuffix(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    return QStringLiteral("bin");
}

// Keeps the picture in the upload folder and gives its address (with "{{base}}"), or none when it
// could not be written.
std::optional<std::string> storePicture(DevServer &server, const QString &userId, const QByteArray &bytes)
{
    const int n = server.state()["profile_uploads"].get<int>() + 1;
    QString id = userId;
    id.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'); });
    const QString name = QStringLiteral("%1-%2.%3").arg(id).arg(n).arg(pictureSuffix(bytes));
    const QDir dir(server.uploadDir());
    if (!dir.mkpath(QStringLiteral("profiles")))
        return std::nullopt;
    QFile file(dir.filePath(QStringLiteral("profiles/") + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::nullopt;
    server.state()["profile_uploads"] = n;
    return "{{base}}/uploads/profiles/" + utf8(name);
}

DevServer::Reply myProfile(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *user = userById(server, req.value(QStringLiteral("user_id")));
    if (!user)
        return declined(server, "User not found");
    return server.jsonReply({{"data", profileOf(server, *user)}, {"Success", true}, {"Message", "Profile found"}});
}

DevServer::Reply updateProfile(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString userId = req.value(QStringLiteral("user_id"));
    Json *user = userById(server, userId);
    if (!user)
        return declined(server, "User not found");
    const QString firstName = req.value(QStringLiteral("first_name"));
    const QString course = req.value(QStringLiteral("course"));
    if (firstName.trimmed().isEmpty())
        return declined(server, "Please enter your first name.");
    if (!isCourseTitle(server, course))
        return declined(server, "Please select a valid course.");

    Json profile = profileOf(server, *user);
    const MultipartPart *picture = req.part(QStringLiteral("new_image"));
    if (picture && picture->filename && !picture->data.isEmpty()) {
        const std::optional<std::string> address = storePicture(server, userId, picture->data);
        if (!address)
            return server.jsonReply({{"Success", false}, {"Message", "The picture could not be stored."}}, 500);
        profile["image"] = *address;
    }
    // The e-mail and the phone stay the account's: the form shows them read-only.
    profile["email"] = textOrNull(*user, "email");
    profile["phone"] = textOrNull(*user, "phone");
    const QString lastName = req.value(QStringLiteral("last_name"));
    profile["first_name"] = utf8(firstName);
    profile["last_name"] = utf8(lastName);
    profile["city"] = utf8(req.value(QStringLiteral("city")));
    profile["address"] = utf8(req.value(QStringLiteral("address")));
    profile["qualification"] = utf8(req.value(QStringLiteral("qualification")));
    profile["state"] = utf8(course);

    // The account follows, so that the next sign-in shows the same student.
    (*user)["name"] = utf8((firstName + QLatin1Char(' ') + lastName).trimmed());
    (*user)["city"] = profile["city"];
    (*user)["address"] = profile["address"];
    (*user)["image"] = profile["image"];
    server.state()["profiles"][utf8(userId)] = profile;
    return server.jsonReply({{"data", profile}, {"Success", true}, {"Message", "Profile updated successfully"}});
}

DevServer::Reply updatePassword(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json *user = userById(server, req.value(QStringLiteral("user_id")));
    if (!user)
        return declined(server, "User not found");
    if (!passwordMatches(*user, req.value(QStringLiteral("oldpassword"))))
        return declined(server, "Old password is incorrect.");
    const QString password = req.value(QStringLiteral("password"));
    if (password.isEmpty())
        return declined(server, "Please enter a new password.");
    if (password != req.value(QStringLiteral("confirmpassword")))
        return declined(server, "New password and confirm password do not match.");
    (*user)["password"] = newPasswordRecord(password);
    return server.jsonReply({{"Success", true}, {"Message", "Password changed successfully"}});
}

bool isCentreId(DevServer &server, const QString &id)
{
    for (const Json &centre : server.state()["centers"])
        if (centre.is_object() && !id.isEmpty() && text(centre, "id") == id)
            return true;
    return false;
}

DevServer::Reply commonEnquiry(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString subject = req.value(QStringLiteral("subject"));
    const bool enquiry = subject == QLatin1String("Enquiry");
    if (!enquiry && subject != QLatin1String("Help"))
        return declined(server, "Unknown enquiry subject.");
    if (enquiry && !isCentreId(server, req.value(QStringLiteral("center_id"))))
        return declined(server, "Please choose a centre.");
    Json stored = Json::object();
    for (const char *key : {"subject", "name", "contact", "email", "message", "address", "center_id"})
        stored[key] = utf8(req.value(QString::fromLatin1(key)));
    server.state()["enquiries"].push_back(std::move(stored));
    // A help request is acknowledged without a message; an enquiry names who answers it.
    if (!enquiry)
        return server.jsonReply({{"Success", true}});
    return server.jsonReply({{"Success", true}, {"Message", "Thank you! The centre will contact you soon."}});
}

DevServer::Reply centresList(DevServer &server, const DevServer::RecordedRequest &)
{
    return server.jsonReply(
        {{"Success", true}, {"Message", "Centers found"}, {"centerslist", server.state()["centers"]}});
}

} // namespace

void registerOthersEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const DevServer::RecordedRequest &);
    struct Row {
        const char *name;
        Handler handler;
    };
    // All are POST; "centerslist" takes no body.
    const Row endpoints[] = {
        {"myprofile", myProfile},          {"updateprofile", updateProfile}, {"updatepassword", updatePassword},
        {"common_enquiry", commonEnquiry}, {"centerslist", centresList},
    };
    for (const auto &[name, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Post, [&server, handler](const auto &req) {
            prepareOthers(server);
            return handler(server, req);
        });
}

} // namespace devserver
