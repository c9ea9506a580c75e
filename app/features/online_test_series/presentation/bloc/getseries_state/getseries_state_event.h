#pragma once
#include <QString>
#include <variant>

namespace zen::series::getseries {

// Loads the series of the category in the selected kind.
struct LoadseriesContentData {
    QString categoryId;
    bool operator==(const LoadseriesContentData &) const = default;
};
// Selects a kind ("combo" or "indivisual") and loads it.
struct ChangeType {
    QString type;
    QString categoryId;
    bool operator==(const ChangeType &) const = default;
};

using GetseriesStateEvent = std::variant<LoadseriesContentData, ChangeType>;

} // namespace zen::series::getseries
