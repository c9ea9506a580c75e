#pragma once
#include <QString>
#include <variant>

namespace zen::new_download::alerts {

// Load the alerts of one category of one alert type.
struct LoadData {
    QString id;
    QString type;
    bool operator==(const LoadData &) const = default;
};

using DownloadContentEvent = std::variant<LoadData>;

} // namespace zen::new_download::alerts
