#pragma once
// Request bodies of the accounts endpoints. Every field is a text that is always present (callers
// fill their defaults); the writer's order is the order of the form fields.
#include "core/json/json.h"

namespace zen::auth {

struct LoginBody {
    QString email, password, platform, deviceId;
    Json toJson() const;
    bool operator==(const LoginBody &) const = default;
};

struct RegisterBody {
    QString name, phone, password, confirmpassword, email, tokenId, city, course, platform, deviceId;
    Json toJson() const;
    bool operator==(const RegisterBody &) const = default;
};

struct VerifyOtpBody {
    QString otp, userId;
    Json toJson() const;
    bool operator==(const VerifyOtpBody &) const = default;
};

struct ForgotPasswordBody {
    QString email, deviceToken;
    Json toJson() const;
    bool operator==(const ForgotPasswordBody &) const = default;
};

struct VerifyForgotPasswordBody {
    QString email, code;
    Json toJson() const;
    bool operator==(const VerifyForgotPasswordBody &) const = default;
};

struct ChangePasswordBody {
    QString email, password, tokenId;
    Json toJson() const;
    bool operator==(const ChangePasswordBody &) const = default;
};

// Records of the device-change request; the client never sends it.
struct ChangeDeviceRequestBody {
    bool operator==(const ChangeDeviceRequestBody &) const = default;
};
struct ChangeDeviceRequestResponse {
    bool operator==(const ChangeDeviceRequestResponse &) const = default;
};

} // namespace zen::auth
