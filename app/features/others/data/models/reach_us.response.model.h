#pragma once
// The institute's centres ("centerslist"): the list and one centre, which the centres screen hands
// to a centre's page.
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace zen::others {

// One centre; every field is optional text. A gadget, so that the centre's page reads its texts
// (absent ones as "") from the route's extra object.
struct Centerslist {
    Q_GADGET
    Q_PROPERTY(QString centerId READ centerIdText CONSTANT)
    Q_PROPERTY(QString centerName READ centerNameText CONSTANT)
    Q_PROPERTY(QString image READ imageText CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)

public:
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

    QString centerIdText() const { return id.value_or(QString()); }
    QString centerNameText() const { return centerName.value_or(QString()); }
    QString imageText() const { return image.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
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
