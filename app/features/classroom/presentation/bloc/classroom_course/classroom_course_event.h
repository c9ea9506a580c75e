#pragma once
#include <QString>
#include <variant>

namespace zen::classroom::classroom_course {

// Loads the class series of the category in the selected kind.
struct LoadData {
    QString categoryId;
    bool operator==(const LoadData &) const = default;
};
// Selects a kind ("combo" or "indivisual") and loads it.
struct ChangeType {
    QString kind;
    QString categoryId;
    bool operator==(const ChangeType &) const = default;
};

using ClassroomCourseEvent = std::variant<LoadData, ChangeType>;

} // namespace zen::classroom::classroom_course
