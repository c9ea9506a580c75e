#pragma once
// The reply of "getdownloads": one category's documents, each with the address of its PDF.
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::free_download {

struct DownloadContentData {
    std::optional<QString> id;
    std::optional<QString> name;        // the title shown on the row
    std::optional<QString> description; // shown nowhere
    std::optional<QString> dfile;       // the document's address, as the service wrote it

    static DownloadContentData fromJson(const Json &json);
    // "id", "name", "description", "dfile", absent ones as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const DownloadContentData &) const = default;
};

struct DownloadContentResponse {
    // Absent when the reply has no "data" (or a null one); an empty list is a list.
    std::optional<QList<DownloadContentData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static DownloadContentResponse fromJson(const Json &json);
    // "data" only when the list exists, then "Success" and "Message" always (null kept). Unlike the
    // category reply, an absent list writes no key at all.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const DownloadContentResponse &) const = default;
};

} // namespace zen::free_download
