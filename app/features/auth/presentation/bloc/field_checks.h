#pragma once
// Field checks shared by the login, registration and password-recovery forms. Each gives the error
// text to show, or none when the field passes.
#include <QString>
#include <optional>

namespace zen::auth {

std::optional<QString> checkEmail(const QString &text);
std::optional<QString> checkPassword(const QString &text);

} // namespace zen::auth
