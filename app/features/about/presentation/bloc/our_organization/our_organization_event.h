#pragma once
#include <QString>
#include <variant>

namespace zen::about {

// Fetch one about page by its numeric id ("23", "12", ...).
struct FetchOrganizationData {
    QString id;
    bool operator==(const FetchOrganizationData &) const = default;
};

using OurOrganizationEvent = std::variant<FetchOrganizationData>;

} // namespace zen::about
