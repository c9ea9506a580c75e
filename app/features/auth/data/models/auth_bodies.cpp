/*
 * Turns the accounts request bodies into the JSON that is posted as form fields. Each `toJson`
 * fills a new JsonWriter in sending order and hands the result over with `take()`. The keys are
 * separate from the member names, as in "device_id" for `deviceId`, so renaming a member leaves
 * the request unchanged.
 */
#include "auth_bodies.h"

namespace zen::auth {

Json LoginBody::toJson() const
{
    return JsonWriter()
        .text("email", email)
        .text("password", password)
        .text("platform", platform)
        .text("device_id", deviceId)
        .take();
}

Json RegisterBody::toJson() const
{
    return JsonWriter()
        .text("name", name)
        .text("phone", phone)
        .text("password", password)
        .text("confirmpassword", confirmpassword)
        .text("email", email)
        .text("token_id", tokenId)
        .text("city", city)
        .text("course", course)
        .text("platform", platform)
        .text("device_id", deviceId)
        .take();
}

Json VerifyOtpBody::toJson() const
{
    return JsonWriter().text("otp", otp).text("user_id", userId).take();
}

Json ForgotPasswordBody::toJson() const
{
    // The token's key is "device_token" here, but "token_id" in RegisterBody and
    // ChangePasswordBody.
    return JsonWriter().text("email", email).text("device_token", deviceToken).take();
}

Json VerifyForgotPasswordBody::toJson() const
{
    return JsonWriter().text("email", email).text("code", code).take();
}

Json ChangePasswordBody::toJson() const
{
    return JsonWriter().text("email", email).text("password", password).text("token_id", tokenId).take();
}

} // namespace zen::auth
