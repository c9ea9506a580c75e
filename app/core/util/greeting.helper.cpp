/*
 * Picks a greeting by the hour alone; hour 0 and an invalid time (hour -1) fall through to
 * evening.
 */
#include "greeting.helper.h"

namespace zen::GreetingHelper {

QString getGreeting(const QTime &now)
{
    const int hour = now.hour();
    if (hour >= 1 && hour <= 11)
        return QStringLiteral("Good Morning!");
    if (hour >= 12 && hour <= 15)
        return QStringLiteral("Good Afternoon!");
    return QStringLiteral("Good Evening!");
}

} // namespace zen::GreetingHelper
