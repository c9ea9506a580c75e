#pragma once
// The target of the ten-second skip buttons of every player.
#include <chrono>

namespace zen {

using Microseconds = std::chrono::microseconds;

// Position moved 10 s forward or back, never below zero and never past a known (non-zero) duration.
constexpr Microseconds clampedSeekTarget(Microseconds duration, bool forward, Microseconds position)
{
    constexpr Microseconds step{10'000'000};
    Microseconds target = forward ? position + step : position - step;
    if (target < Microseconds::zero())
        target = Microseconds::zero();
    if (duration > Microseconds::zero() && target > duration)
        target = duration;
    return target;
}

} // namespace zen
