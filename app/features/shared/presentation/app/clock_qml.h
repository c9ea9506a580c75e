#pragma once
// `ClockTimer` in QML: a Timer (interval, running, repeat, triggered) on the process clock, so that
// the screens' ticks follow the same clock as the state holders and tests can step them.
#include "core/clock/clock.h"

#include <QQmlEngine>

namespace zen {

struct ClockTimerQml {
    Q_GADGET
    QML_FOREIGN(zen::ClockTimer)
    QML_NAMED_ELEMENT(ClockTimer)
};

} // namespace zen
