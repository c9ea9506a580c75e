#pragma once
#include <QString>
#include <variant>

namespace zen::new_download::categories {

// Load the categories of one alert type ("job", "exam", anything else the institute).
struct LoadData {
    QString type;
    bool operator==(const LoadData &) const = default;
};

using DownloadCategoryEvent = std::variant<LoadData>;

} // namespace zen::new_download::categories
