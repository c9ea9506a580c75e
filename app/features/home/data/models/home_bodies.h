#pragma once
// Request bodies of the home endpoints. Every field is a text that is always present (callers fill
// their defaults); the writer's order is the order of the form fields.
#include "core/json/json.h"

namespace zen::home {

// "dashboard": "user_id", "platform", "device_id".
struct HomeBody {
    QString userId, platform, deviceId;
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const HomeBody &) const = default;
};

// "getactivemaincategories": "type", the main-category kind ("1" test series, "2" classroom,
// "4" modules).
struct MainCategoriesBody {
    QString type;
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const MainCategoriesBody &) const = default;
};

// "study_type_details": "study_type" ("video_series" for a class series), "id" (the series), "user_id"
// ("0" when nobody is signed in).
struct SeriesDetailBody {
    QString studyType, id, userId;
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SeriesDetailBody &) const = default;
};

} // namespace zen::home
