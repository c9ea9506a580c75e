/*
 * Turns the attempt texts of a test into numbers, and those into the count left, the start
 * permission and the ordinals. The count left and the permission read both texts through the same
 * parse, so a start is offered when at least one attempt remains.
 */
#include "start_test_rules.h"

#include "core/util/string_extension.h"

namespace zen::series {

qint64 attemptFigure(const std::optional<QString> &text)
{
    return StringExtension::toInt(text);
}

qint64 remainingAttempts(const std::optional<QString> &allowed, const std::optional<QString> &used)
{
    const qint64 a = attemptFigure(allowed);
    const qint64 u = attemptFigure(used);
    return u < a ? a - u : 0;
}

bool canStartExam(const std::optional<QString> &allowed, const std::optional<QString> &used)
{
    return attemptFigure(used) < attemptFigure(allowed);
}

QString ordinalSuffix(qint64 number)
{
    // The second remainder lifts a negative digit into 0 to 9: -3 gives -3, then 7, so "th".
    const qint64 digit = ((number % 10) + 10) % 10;
    switch (digit) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString attemptOrdinal(const std::optional<QString> &attemptNo)
{
    bool ok = false;
    qint64 n = 1;
    if (attemptNo) {
        const qint64 v = attemptNo->trimmed().toLongLong(&ok, 10);
        if (ok)
            n = v;
    }
    return QString::number(n) + ordinalSuffix(n);
}

} // namespace zen::series
