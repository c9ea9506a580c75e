#pragma once
#include "features/online_test_series/data/models/start_test.models.h"

#include <variant>

namespace zen::series::start_test {

// Requests the topic's tests of the request's type.
struct FetchContentTopicEvent {
    StartTestRequestModel request;
    bool operator==(const FetchContentTopicEvent &) const = default;
};

// Switches to another test type and requests its tests.
struct ChangeType {
    QString type;
    StartTestRequestModel request;
    bool operator==(const ChangeType &) const = default;
};

using StartTestEvent = std::variant<FetchContentTopicEvent, ChangeType>;

} // namespace zen::series::start_test
