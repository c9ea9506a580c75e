// Accounts: login, registration with its phone code, password recovery and the course list shown
// by the registration form. Users live in state()["users"] (seed: users.json), each with the nine
// texts of the client's user record plus a salted password hash; codes waiting to be confirmed live
// in state()["otp_codes"] (by user id) and state()["password_resets"] (by e-mail).
#include "account_passwords.h"
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

#include <QRandomGenerator>

namespace devserver {

namespace {

using endpoint_util::declined;
using endpoint_util::text;
using endpoint_util::utf8;

// Keys left out here, such as "password" and "course", stay out of every userRecord.
const char *const kUserKeys[] = {"id", "email", "name", "phone", "address", "image", "city", "state", "otpIsVerified"};

// The user as the client reads it: exactly the nine keys, texts or null.
Json userRecord(const Json &user)
{
    Json record = Json::object();
    for (const char *key : kUserKeys) {
        const auto it = user.find(key);
        // Only texts pass: an id seeded as the number 7 goes out as null, not as "7".
        record[key] = it != user.end() && it->is_string() ? *it : Json(nullptr);
    }
    return record;
}

int newCode()
{
    // The upper bound is exclusive, so codes run from 100000 to 999999: six digits with no leading
    // zero, which lets the checks compare them as decimal text.
    return QRandomGenerator::global()->bounded(100000, 1000000);
}

// The list inside the state, replaced by an empty one when it is missing or not an array. Adding a
// user may move the others, so a pointer from userBy must not be used after a push_back.
Json &users(DevServer &server)
{
    Json &list = server.state()["users"];
    if (!list.is_array())
        list = Json::array();
    return list;
}

// The first user whose field equals the value, or null. E-mails are compared without regard to
// case, other keys exactly. An empty value finds no one, so a request that lacks the field can't
// match a user who lacks it too.
Json *userBy(DevServer &server, const char *key, const QString &value)
{
    for (Json &user : users(server)) {
        const QString field = text(user, key);
        const bool same = qstrcmp(key, "email") == 0 ? field.compare(value, Qt::CaseInsensitive) == 0 : field == value;
        if (!value.isEmpty() && same)
            return &user;
    }
    return nullptr;
}

// The reference points into the state; a value there that is not an object is discarded for an
// empty one.
Json &stateObject(DevServer &server, const char *key)
{
    Json &object = server.state()[key];
    if (!object.is_object())
        object = Json::object();
    return object;
}

// Makes sure the state holds every container this area uses, so that no lookup inserts a top-level
// key later (an insertion into the ordered state may move the values that a handler points at).
void prepareAccounts(DevServer &server)
{
    users(server);
    stateObject(server, "otp_codes");
    stateObject(server, "password_resets");
}

// Every answer that signs a student in renews an expired session.
DevServer::Reply loginAnswer(DevServer &server, const Json &user, const char *message)
{
    server.renewSession(text(user, "id"));
    return server.jsonReply({{"userdata", Json::array({userRecord(user)})}, {"Success", true}, {"Message", message}});
}

DevServer::Reply login(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *user = userBy(server, "email", req.value(QStringLiteral("email")));
    // An unknown e-mail and a wrong password get the same answer.
    if (!user || !passwordMatches(*user, req.value(QStringLiteral("password"))))
        return declined(server, "<p>Invalid email or password.</p>");
    return loginAnswer(server, *user, "Login successfully");
}

DevServer::Reply registerUser(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString name = req.value(QStringLiteral("name"));
    const QString email = req.value(QStringLiteral("email"));
    const QString phone = req.value(QStringLiteral("phone"));
    const QString password = req.value(QStringLiteral("password"));
    // Each check comes before the first change to the state, so a declined registration leaves no
    // user and no code behind. City and course are not checked and may be stored empty.
    if (name.isEmpty() || email.isEmpty() || phone.isEmpty() || password.isEmpty())
        return declined(server, "Please fill in all required fields.");
    if (password != req.value(QStringLiteral("confirmpassword")))
        return declined(server, "Password and confirm password do not match.");
    if (userBy(server, "email", email))
        return declined(server, "This email is already registered.");

    // New ids follow the highest numeric one and start at 1001: with ids 7 and 1004 the next is
    // 1005. An id that is not a number counts as 0.
    qint64 lastId = 1000;
    for (const Json &user : users(server))
        lastId = std::max(lastId, text(user, "id").toLongLong());
    const qint64 id = lastId + 1;
    const QString city = req.value(QStringLiteral("city"));
    const QString course = req.value(QStringLiteral("course"));
    // The id is stored as text because userRecord passes on only texts and verifyOtp looks the
    // user up by text.
    users(server).push_back({{"id", std::to_string(id)},
                             {"email", utf8(email)},
                             {"name", utf8(name)},
                             {"phone", utf8(phone)},
                             {"address", nullptr},
                             {"image", nullptr},
                             {"city", utf8(city)},
                             {"state", nullptr},
                             {"otpIsVerified", "0"},
                             {"course", utf8(course)},
                             {"password", newPasswordRecord(password)}});
    const int otp = newCode();
    stateObject(server, "otp_codes")[std::to_string(id)] = otp;

    // The account's echo leaves the password out: it is never sent back.
    const Json data = {{"id", id},           {"name", utf8(name)},     {"email", utf8(email)}, {"phone", utf8(phone)},
                       {"city", utf8(city)}, {"course", utf8(course)}, {"password", nullptr},  {"otp_is_verified", 0},
                       {"image", nullptr}};
    // Here the id is a number, while the stored user and the later sign-in answers carry it as
    // text.
    return server.jsonReply({{"data", data},
                             {"otp", otp},
                             {"otp_is_verified", 0},
                             {"Success", true},
                             {"Message", "OTP sent on your registered mobile number"}});
}

DevServer::Reply verifyOtp(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString userId = req.value(QStringLiteral("user_id"));
    Json &codes = stateObject(server, "otp_codes");
    // This iterator stays valid across userBy, because prepareAccounts has already created the
    // user list and the lookup inserts nothing.
    const auto code = codes.find(utf8(userId));
    Json *user = userBy(server, "id", userId);
    // The missing-entry test must come before the code is read. A wrong code leaves the entry in
    // place, so the student can try again.
    if (!user || code == codes.end() || QString::number(code->get<int>()) != req.value(QStringLiteral("otp")))
        return declined(server, "Invalid OTP.");
    // Each code works once. Erasing it does not disturb the user pointer, which points into a
    // different container.
    codes.erase(code);
    (*user)["otpIsVerified"] = "1";
    return loginAnswer(server, *user, "OTP verified successfully");
}

DevServer::Reply forgetPassword(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *user = userBy(server, "email", req.value(QStringLiteral("email")));
    if (!user)
        return declined(server, "This email is not registered.");
    const int code = newCode();
    // Keyed by the stored e-mail rather than the typed one, so the later steps find the entry
    // whatever letter case they are sent. Asking again replaces the old code and clears
    // "verified".
    stateObject(server, "password_resets")[utf8(text(*user, "email"))] = {{"code", code}, {"verified", false}};
    return server.jsonReply({{"forgotten_password_code", code},
                             {"device_token", utf8(req.value(QStringLiteral("device_token")))},
                             {"userid", text(*user, "id").toStdString()},
                             {"Success", true},
                             {"Message", "A confirmation code has been sent to your email."}});
}

DevServer::Reply verifyForgetPassword(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *user = userBy(server, "email", req.value(QStringLiteral("email")));
    Json &resets = stateObject(server, "password_resets");
    // Without a user the iterator is the end one, so an unknown e-mail and a missing reset are
    // declined by the same test.
    const auto reset = user ? resets.find(utf8(text(*user, "email"))) : resets.end();
    if (reset == resets.end() || QString::number((*reset)["code"].get<int>()) != req.value(QStringLiteral("code")))
        return declined(server, "Invalid code.");
    (*reset)["verified"] = true;
    return server.jsonReply({{"Success", true}, {"Message", "Code verified."}});
}

// The last of three steps: forgetPassword creates the reset, verifyForgetPassword marks it
// verified, and this one relies on that mark without asking for the code again.
DevServer::Reply changePassword(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json *user = userBy(server, "email", req.value(QStringLiteral("email")));
    Json &resets = stateObject(server, "password_resets");
    const auto reset = user ? resets.find(utf8(text(*user, "email"))) : resets.end();
    if (reset == resets.end() || !(*reset)["verified"].get<bool>())
        return declined(server, "Please verify the confirmation code first.");
    const QString password = req.value(QStringLiteral("password"));
    // Declined before the reset is erased, so the student can send another password without a new
    // code.
    if (password.isEmpty())
        return declined(server, "Please enter a new password.");
    // The verified reset is used up here; another change has to start again from forgetPassword.
    resets.erase(reset);
    (*user)["password"] = newPasswordRecord(password);
    return loginAnswer(server, *user, "Password changed successfully.");
}

DevServer::Reply courses(DevServer &server, const DevServer::RecordedRequest &)
{
    Json list = Json::array();
    // A missing or malformed course list still gives a successful reply, with an empty "data".
    const Json &seed = server.state()["courses"];
    if (seed.is_array()) {
        // Only the id and title are sent, each an empty text when the seed lacks it.
        for (const Json &course : seed)
            list.push_back({{"id", course.value("id", "")}, {"title", course.value("title", "")}});
    }
    return server.jsonReply({{"data", list}, {"Success", true}, {"Message", "Courses found"}});
}

} // namespace

void registerAccountsEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const DevServer::RecordedRequest &);
    struct Row {
        const char *name;
        QHttpServerRequest::Method method;
        Handler handler;
    };
    const Row endpoints[] = {
        {"new_user_login", DevServer::Post, login},
        {"user_register", DevServer::Post, registerUser},
        {"otp_verify", DevServer::Post, verifyOtp},
        {"forgetpassword", DevServer::Post, forgetPassword},
        {"verifyforgetpassword", DevServer::Post, verifyForgetPassword},
        {"changepassword", DevServer::Post, changePassword},
        {"get_active_main_categories", DevServer::Get, courses},
    };
    // The lambda copies the handler pointer because the table is local to this function, but
    // refers to the server, which must outlive its endpoints.
    for (const auto &[name, method, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), method, [&server, handler](const auto &req) {
            // Runs on each request before the handler takes any pointer or iterator into the
            // state.
            prepareAccounts(server);
            return handler(server, req);
        });
}

} // namespace devserver
