/*
 * The help form's input to its bloc: one event whose body carries the whole request.
 */
#pragma once
#include "features/others/data/models/support.model.h"

#include <variant>

namespace zen::others::help {

struct SendHelpRequestEvent {
    HelpRequestModel body;
    bool operator==(const SendHelpRequestEvent &) const = default;
};

using HelpRequestEvent = std::variant<SendHelpRequestEvent>;

} // namespace zen::others::help
