#pragma once
#include "features/auth/data/models/auth_responses.h"

#include <QString>
#include <optional>
#include <variant>

// The registration form's events, in the order in which the holder registers their handlers.
namespace zen::auth::registration {

struct ValidateName {
    bool operator==(const ValidateName &) const = default;
};
struct ValidateEmail {
    bool operator==(const ValidateEmail &) const = default;
};
struct ValidatePhone {
    bool operator==(const ValidatePhone &) const = default;
};
struct ValidateCourse {
    bool operator==(const ValidateCourse &) const = default;
};
// The student chose a course of the list.
struct CourseChanged {
    CourseData course;
    bool operator==(const CourseChanged &) const = default;
};
struct ValidateCity {
    bool operator==(const ValidateCity &) const = default;
};
struct ValidatePassword {
    bool operator==(const ValidatePassword &) const = default;
};
struct ValidateConfirmPassword {
    bool operator==(const ValidateConfirmPassword &) const = default;
};
// Checks the whole form and registers when it passes.
struct ValidateForm {
    bool operator==(const ValidateForm &) const = default;
};
struct RegisterUser {
    QString name, email, phone, city, confirmPassword, password;
    std::optional<CourseData> course;
    bool operator==(const RegisterUser &) const = default;
};
struct LoadCourses {
    bool operator==(const LoadCourses &) const = default;
};

using RegisterEvent =
    std::variant<ValidateName, ValidateEmail, ValidatePhone, ValidateCourse, CourseChanged, ValidateCity,
                 ValidatePassword, ValidateConfirmPassword, ValidateForm, RegisterUser, LoadCourses>;

} // namespace zen::auth::registration
