#include "field_checks.h"

#include "core/util/string_extension.h"

namespace zen::auth {

std::optional<QString> checkEmail(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter email");
    if (!StringExtension::isValidEmail(text))
        return QStringLiteral("Please enter valid email address");
    return std::nullopt;
}

std::optional<QString> checkPassword(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter password");
    if (text.size() < 6)
        return QStringLiteral("Password must be minimum 6 characters long");
    return std::nullopt;
}

} // namespace zen::auth
