#pragma once
// A clock that moves only when told to: tests advance it and every timer that falls due on the way
// fires, in time order, synchronously and with nowMs() reading its due time.
#include "core/clock/clock.h"

#include <optional>

namespace zen {

class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMs = 0);
    ~ManualClock() override;

    qint64 nowMs() const override;
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> wake) override;

    // Moves the time forward by `ms` (a negative step counts as 0), firing every alarm due by then:
    // earliest first, alarms due at the same moment in the order they were armed, including alarms
    // that the fired ones arm on the way. Gives the number of wake-ups. A call from inside a wake-up
    // is refused (returns 0), since the outer call already walks the time forward.
    int advance(qint64 ms);

    // How many alarms are armed, and when the next one falls due.
    int armedCount() const;
    std::optional<qint64> nextDueMs() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace zen
