#pragma once
// The reply of the three alert lists of a category ("getjobs", "getexams", "getinstitutes").
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::new_download {

struct AlertDetail {
    std::optional<QString> id;
    std::optional<QString> name; // the title shown
    std::optional<QString> description;
    std::optional<QString> createdDate; // as the service writes it; a text here, unlike the latest alerts
    std::optional<QString> image;       // the picture's address
    std::optional<QString> extension;   // carried to the detail screen, shown nowhere

    static AlertDetail fromJson(const Json &json);
    // "id", "name", "description", "created_date", "image", "extension", absent ones as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AlertDetail &) const = default;
};

struct AlertDetailResponse {
    // Absent when the reply has no "data" (or a null one); an empty list is a list.
    std::optional<QList<AlertDetail>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static AlertDetailResponse fromJson(const Json &json);
    // "data" only when the list exists, then "Success" and "Message" always (null kept).
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AlertDetailResponse &) const = default;
};

} // namespace zen::new_download
