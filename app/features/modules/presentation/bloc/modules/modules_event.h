#pragma once
// The events of the study-module list.
#include <QString>
#include <variant>

namespace zen::modules::modules_list {

// Load the modules of a category in the current grouping.
struct LoadData {
    QString catId;
    bool operator==(const LoadData &) const = default;
};

// Switch the grouping ("combo" or "indivisual"), then load the category again.
struct ChangeType {
    QString type;
    QString catId;
    bool operator==(const ChangeType &) const = default;
};

using ModulesEvent = std::variant<LoadData, ChangeType>;

} // namespace zen::modules::modules_list
