#pragma once
// The reply of the three alert-category lists ("getjobalertcategory", "getexamalertscategory",
// "getinstitutealertcategory").
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::new_download {

struct AlertCategory {
    std::optional<QString> id;
    std::optional<QString> title;

    static AlertCategory fromJson(const Json &json);
    // "id", "title".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AlertCategory &) const = default;
};

struct AlertCategoryResponse {
    // Absent when the reply has no "data" (or a null one); an empty list is a list.
    std::optional<QList<AlertCategory>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static AlertCategoryResponse fromJson(const Json &json);
    // "data" only when the list exists, then "Success" and "Message" always (null kept).
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AlertCategoryResponse &) const = default;
};

} // namespace zen::new_download
