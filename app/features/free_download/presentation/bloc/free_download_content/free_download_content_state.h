/*
 * Defines the states of a category's document screen, one of which holds at a time. Loaded carries
 * the whole reply, while the map for QML is written here for the error alone.
 */
#pragma once
#include "features/free_download/data/models/download_content.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::free_download::content {

struct FreeDownloadContentInitial {
    bool operator==(const FreeDownloadContentInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    DownloadContentResponse response;
    // Compares the full reply, so two loads are equal only when their documents, flag and message
    // all match.
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
// Declared with CacheFile; nothing emits it.
struct FileCached {
    bool operator==(const FileCached &) const = default;
};

using FreeDownloadContentState = std::variant<FreeDownloadContentInitial, Loading, Loaded, Error, FileCached>;

inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::free_download::content
