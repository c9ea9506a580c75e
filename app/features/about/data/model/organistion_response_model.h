#pragma once
// The reply of "getallotherpages": the sections of one about page, in display order. Every field is
// optional and read strictly (a text takes a JSON string or null, the flag a boolean or null).
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::about {

// One section of a page: a heading and its HTML body. A null object reads as a section with every
// field absent.
struct AboutData {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> pageContent; // "page_content", service HTML

    static AboutData fromJson(const Json &json);
    // "id", "title", "page_content", nulls kept.
    Json toJson() const;
    bool operator==(const AboutData &) const = default;
};

struct OrganistionResponseModel {
    // Absent when the reply has no "data" or a null one; a null element is an empty section.
    std::optional<QList<AboutData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    // `json` must be an object: the page reply has no null form.
    static OrganistionResponseModel fromJson(const Json &json);
    // "data", "Success", "Message", nulls kept.
    Json toJson() const;
    bool operator==(const OrganistionResponseModel &) const = default;
};

} // namespace zen::about
