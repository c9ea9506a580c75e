#pragma once
// The request of "exampage": every question of a test at once.
#include "core/json/json.h"

namespace zen::series {

struct ExamPageBody {
    QString examid;
    QString userid;

    // "examid", "userid".
    Json toJson() const;
    bool operator==(const ExamPageBody &) const = default;
};

} // namespace zen::series
