#pragma once
#include <QString>
#include <QTime>

namespace zen::GreetingHelper {

// "Good Morning!" for hours 1-11, "Good Afternoon!" for 12-15, "Good Evening!" otherwise.
QString getGreeting(const QTime &now = QTime::currentTime());

} // namespace zen::GreetingHelper
