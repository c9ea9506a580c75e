#pragma once
#include <variant>

namespace zen::free_download::categories {

// Load the download categories.
struct LoadFreeDownloadData {
    bool operator==(const LoadFreeDownloadData &) const = default;
};

using FreeDownloadEvent = std::variant<LoadFreeDownloadData>;

} // namespace zen::free_download::categories
