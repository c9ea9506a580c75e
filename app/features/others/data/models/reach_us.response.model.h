#pragma once
// The institute's centres ("centerslist"): the list and one centre, which the centres screen hands
// to a centre's page.
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace zen::others {

// One centre; every field is optional text.
struct Centerslist {
    std::optional<QString> id;
    std::optional<QString> centerName;
    std::optional<QString> image;       // the picture's address
    std::optional<QString> description; // service HTML
    std::optional<QString> latitude;
    std::optional<QString> longitude;

    // An absent map (also a null list item) reads as an empty one: a centre without fields.
    static Centerslist fromJson(const Json &json);
    // "id", "center_name", "image", "description", "latitude", "longitude".
    Json toJson() const;
    bool operator==(const Centerslist &) const = default;
};

struct CenterModel {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QList<Centerslist>> centerslist; // absent when the key is missing or null

    // Each item through Centerslist's reader; a null item is a centre without fields, any other
    // item that is not an object a type error.
    static CenterModel fromJson(const Json &json);
    // "Success", "Message", "centerslist".
    Json toJson() const;
    bool operator==(const CenterModel &) const = default;
};

} // namespace zen::others

// The centres screen passes a centre as the route's extra object.
Q_DECLARE_METATYPE(zen::others::Centerslist)
