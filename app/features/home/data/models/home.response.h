#pragma once
// The reply of "dashboard": the carousels, course lists, help topics, contact addresses and the
// notification count of the signed-in student.
#include "core/json/json.h"
#include "features/home/data/models/course.model.h"
#include "features/home/data/models/slider.model.h"

#include <QList>
#include <optional>

namespace zen::home {

// Kept as the service sends it; the footer's links are fixed in the client.
struct ConnectDetail {
    std::optional<QString> youtube;
    std::optional<QString> whatsapp;
    std::optional<QString> telegram;
    std::optional<QString> instagram;
    std::optional<QString> location;

    static ConnectDetail fromJson(const Json &json);
    // "youtube", "whatsapp", "telegram", "instagram", "location".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ConnectDetail &) const = default;
};

struct HomeData {
    std::optional<QList<Slider>> topSlider;
    std::optional<QList<Course>> rankAchievers;
    std::optional<QList<Course>> trendingCourses;
    std::optional<QList<Slider>> successMantra;
    std::optional<QList<Slider>> helpSection;
    std::optional<ConnectDetail> connectDetails;
    // Any JSON number: its whole part, held within the range of int (a badge count has no use for
    // more, and a huge value must not wrap around).
    std::optional<int> notificationCount;

    static HomeData fromJson(const Json &json);
    // "top_slider", "rank_achievers", "trending_courses", "success_mantra", "help_section",
    // "connect_details", "notification_count".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const HomeData &) const = default;
};

struct HomeResponse {
    std::optional<HomeData> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static HomeResponse fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const HomeResponse &) const = default;
};

} // namespace zen::home
