#pragma once
// The catalogue's main categories of one kind (test series, classroom, modules). The reply travels
// as the router extra of the catalogue screens, so it is a metatype.
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace zen::home {

struct MainCategory {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> colorcode;
    std::optional<QString> displayOrder;
    std::optional<QString> description;
    std::optional<qint64> courses; // any JSON number, whole part kept

    static MainCategory fromJson(const Json &json);
    // "id", "title", "image", "colorcode", "display_order", "description", "courses".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const MainCategory &) const = default;
};

// The reply of "getactivemaincategories". A gadget, so that a catalogue screen can declare it as the
// type of its route's extra object (`mainCategoriesResponse` in QML).
struct MainCategoriesResponse {
    Q_GADGET

public:
    std::optional<QList<MainCategory>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static MainCategoriesResponse fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const MainCategoriesResponse &) const = default;
};

} // namespace zen::home

Q_DECLARE_METATYPE(zen::home::MainCategoriesResponse)
