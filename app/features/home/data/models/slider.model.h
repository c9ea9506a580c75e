#pragma once
// One media item of the dashboard: a top slide, a success story or a help topic. "url" is its
// picture, "description" HTML, "link" an optional video link. All fields optional text.
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace zen::home {

struct Slider {
    std::optional<QString> id;
    std::optional<QString> url;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> link;

    static Slider fromJson(const Json &json);
    // "id", "url", "title", "description", "link".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const Slider &) const = default;
};

} // namespace zen::home

// Slides travel as router extras, alone and as lists.
Q_DECLARE_METATYPE(zen::home::Slider)
Q_DECLARE_METATYPE(QList<zen::home::Slider>)
