/*
 * Converts the replies of the accounts endpoints to records and back. Each `fromJson` reads its
 * keys through a JsonReader given the record's name, and nested records are decoded by their own
 * `fromJson` or `toJson` counterparts. Fields stay optional because absence has a meaning: the
 * repository's loginUser fails an answer without "Success" but passes on one where it is false.
 */
#include "auth_responses.h"

namespace zen::auth {

LoginResponse LoginResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "LoginResponse");
    // The values fill the members by position, so their order must follow the declaration in the
    // struct.
    return {r.list<UserModel>("userdata"), r.flag("Success"), r.text("Message")};
}

Json LoginResponse::toJson() const
{
    return JsonWriter().list("userdata", userdata).flag("Success", success).text("Message", message).take();
}

std::optional<UserModel> LoginResponse::firstUser() const
{
    // An absent list and an empty one both mean no user. With users 7 and 9 in the list, the
    // result is a copy of user 7.
    if (!userdata || userdata->isEmpty())
        return std::nullopt;
    return userdata->first();
}

RegisterData RegisterData::fromJson(const Json &json)
{
    const JsonReader r(json, "RegisterData");
    RegisterData d;
    // The id is an integer here, while UserModel reads its "id" as a text, so the two records
    // can't decode each other's replies.
    d.id = r.integer("id");
    d.name = r.text("name");
    d.email = r.text("email");
    d.phone = r.text("phone");
    d.city = r.text("city");
    d.course = r.text("course");
    d.password = r.text("password");
    d.otpIsVerified = r.integer("otp_is_verified");
    d.image = r.text("image");
    return d;
}

Json RegisterData::toJson() const
{
    return JsonWriter()
        .integer("id", id)
        .text("name", name)
        .text("email", email)
        .text("phone", phone)
        .text("city", city)
        .text("course", course)
        .text("password", password)
        .integer("otp_is_verified", otpIsVerified)
        .text("image", image)
        .take();
}

RegisterResponse RegisterResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "RegisterResponse");
    // "otp" and "otp_is_verified" have the same type, so swapping them would still compile. The
    // second is read from the top level, apart from the key of the same name inside "data".
    return {r.object<RegisterData>("data"), r.integer("otp"), r.integer("otp_is_verified"), r.flag("Success"),
            r.text("Message")};
}

Json RegisterResponse::toJson() const
{
    return JsonWriter()
        .object("data", data)
        .integer("otp", otp)
        .integer("otp_is_verified", otpIsVerified)
        .flag("Success", success)
        .text("Message", message)
        .take();
}

ForgotPasswordResponse ForgotPasswordResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ForgotPasswordResponse");
    // "device_token" and "userid" are both texts; the compiler would not notice if they changed
    // places.
    return {r.integer("forgotten_password_code"), r.text("device_token"), r.text("userid"), r.flag("Success"),
            r.text("Message")};
}

Json ForgotPasswordResponse::toJson() const
{
    return JsonWriter()
        .integer("forgotten_password_code", forgottenPasswordCode)
        .text("device_token", deviceToken)
        .text("userid", userid)
        .flag("Success", success)
        .text("Message", message)
        .take();
}

CourseData CourseData::fromJson(const Json &json)
{
    const JsonReader r(json, "CourseData");
    return {r.text("id"), r.text("title")};
}

Json CourseData::toJson() const
{
    return JsonWriter().text("id", id).text("title", title).take();
}

CourseResponse CourseResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "CourseResponse");
    // "data" is a list here, whereas RegisterResponse reads a single object under that key.
    return {r.list<CourseData>("data"), r.flag("Success"), r.text("Message")};
}

Json CourseResponse::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::auth
