#pragma once
#include <variant>

namespace zen::new_download::latest {

// Fetch the latest alerts.
struct FetchDownloadDataEvent {
    bool operator==(const FetchDownloadDataEvent &) const = default;
};

using NewDownloadEvent = std::variant<FetchDownloadDataEvent>;

} // namespace zen::new_download::latest
