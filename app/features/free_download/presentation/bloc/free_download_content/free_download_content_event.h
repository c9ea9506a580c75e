#pragma once
#include <QString>
#include <variant>

namespace zen::free_download::content {

// Load the documents of one category (its id, "0" for a category without one).
struct LoadFreeDownloadContentData {
    QString id;
    bool operator==(const LoadFreeDownloadContentData &) const = default;
};
// Declared for a document cache; nothing sends it and its handler emits nothing.
struct CacheFile {
    bool operator==(const CacheFile &) const = default;
};

using FreeDownloadContentEvent = std::variant<LoadFreeDownloadContentData, CacheFile>;

} // namespace zen::free_download::content
