#pragma once
// Reply records of the accounts endpoints.
#include "core/json/json.h"
#include "features/auth/data/models/user_model.h"

#include <QList>
#include <optional>

namespace zen::auth {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptFlag = std::optional<bool>;

// Answer of "new_user_login", "otp_verify" and "changepassword".
struct LoginResponse {
    std::optional<QList<UserModel>> userdata;
    OptFlag success;
    OptText message;

    static LoginResponse fromJson(const Json &json);
    Json toJson() const;
    // The first user of "userdata", if any.
    std::optional<UserModel> firstUser() const;
    bool operator==(const LoginResponse &) const = default;
};

// The service's echo of a new account; only "id" is used.
struct RegisterData {
    OptInt id;
    OptText name, email, phone, city, course, password;
    OptInt otpIsVerified;
    OptText image;

    static RegisterData fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RegisterData &) const = default;
};

struct RegisterResponse {
    std::optional<RegisterData> data;
    OptInt otp;
    OptInt otpIsVerified;
    OptFlag success;
    OptText message;

    static RegisterResponse fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RegisterResponse &) const = default;
};

struct ForgotPasswordResponse {
    OptInt forgottenPasswordCode;
    OptText deviceToken;
    OptText userid;
    OptFlag success;
    OptText message;

    static ForgotPasswordResponse fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ForgotPasswordResponse &) const = default;
};

// One course a student can choose. Its text form is the title ("" when absent).
struct CourseData {
    OptText id;
    OptText title;

    static CourseData fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return title.value_or(QString()); }
    bool operator==(const CourseData &) const = default;
};

struct CourseResponse {
    std::optional<QList<CourseData>> data;
    OptFlag success;
    OptText message;

    static CourseResponse fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CourseResponse &) const = default;
};

} // namespace zen::auth
