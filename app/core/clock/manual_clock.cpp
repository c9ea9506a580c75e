/*
 * Keeps simulated time in a State shared by the clock and its alarms. Arming puts an alarm on the
 * State's list; advance() takes the earliest one off, moves the time to its due moment and wakes
 * it, until none is due by the target. The wake-ups run synchronously inside advance(), so no
 * event loop is involved.
 */
#include "manual_clock.h"

#include "core/log/log.h"

#include <algorithm>
#include <vector>

namespace zen {

namespace {
class ManualAlarm;
}

struct ManualClock::State {
    qint64 now = 0;
    quint64 sequence = 0; // arming order, to break ties between alarms due at the same moment
    bool advancing = false;
    // Not owned: an alarm takes itself off the list when destroyed, so no dead pointer stays here.
    std::vector<ManualAlarm *> armed;
};

namespace {

class ManualAlarm final : public Clock::Alarm {
public:
    ManualAlarm(std::shared_ptr<ManualClock::State> state, std::function<void()> wake)
        : m_state(std::move(state)), m_wake(std::move(wake))
    {
    }
    ~ManualAlarm() override { disarm(); }

    void arm(qint64 dueMs) override
    {
        // Removing it first keeps an alarm on the list at most once. Re-arming also takes a new
        // order number, which puts it behind others due at the same time.
        disarm();
        m_due = dueMs;
        m_order = ++m_state->sequence;
        m_state->armed.push_back(this);
    }
    void disarm() override { std::erase(m_state->armed, this); }
    bool isArmed() const override { return std::ranges::find(m_state->armed, this) != m_state->armed.end(); }

    qint64 due() const { return m_due; }
    quint64 order() const { return m_order; }
    void wake() { m_wake(); }

private:
    std::shared_ptr<ManualClock::State> m_state;
    std::function<void()> m_wake;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

bool earlier(const ManualAlarm *a, const ManualAlarm *b)
{
    return a->due() != b->due() ? a->due() < b->due() : a->order() < b->order();
}

} // namespace

ManualClock::ManualClock(qint64 startMs) : m_state(std::make_shared<State>())
{
    m_state->now = startMs;
}

ManualClock::~ManualClock() = default;

qint64 ManualClock::nowMs() const
{
    return m_state->now;
}

std::unique_ptr<Clock::Alarm> ManualClock::makeAlarm(std::function<void()> wake)
{
    return std::make_unique<ManualAlarm>(m_state, std::move(wake));
}

int ManualClock::advance(qint64 ms)
{
    State &s = *m_state;
    if (s.advancing) {
        qCWarning(lcUtil) << "ManualClock::advance called from a wake-up; ignored";
        return 0;
    }
    s.advancing = true;
    const qint64 target = s.now + std::max<qint64>(0, ms);
    int fired = 0;
    for (;;) {
        // Re-read every round: a wake-up may arm, re-arm or destroy any alarm.
        const auto next = std::ranges::min_element(s.armed, earlier);
        if (next == s.armed.end() || (*next)->due() > target)
            break;
        ManualAlarm *alarm = *next;
        // An alarm armed for a past time fires without moving the clock back: due 50 at time 80
        // still reads 80.
        s.now = std::max(s.now, alarm->due());
        // Off the list before waking: the wake-up may arm it again, and an alarm left on would be
        // picked every round.
        alarm->disarm();
        ++fired;
        alarm->wake();
    }
    s.now = target;
    s.advancing = false;
    return fired;
}

int ManualClock::armedCount() const
{
    return static_cast<int>(m_state->armed.size());
}

std::optional<qint64> ManualClock::nextDueMs() const
{
    const auto next = std::ranges::min_element(m_state->armed, earlier);
    if (next == m_state->armed.end())
        return std::nullopt;
    return (*next)->due();
}

} // namespace zen
