/*
 * The single event that starts a load of the centres; it carries no data.
 */
#pragma once
#include <variant>

namespace zen::others::reach_us {

struct GetReachUsDataEvent {
    bool operator==(const GetReachUsDataEvent &) const = default;
};

using ReachUsEvent = std::variant<GetReachUsDataEvent>;

} // namespace zen::others::reach_us
