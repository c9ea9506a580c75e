#pragma once
#include "features/free_download/data/models/download_category.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::free_download::categories {

struct FreeDownloadInitial {
    bool operator==(const FreeDownloadInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    DownloadCategoryResponse response;
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using FreeDownloadState = std::variant<FreeDownloadInitial, Loading, Loaded, Error>;

// QML reads the tiles as {"title", "id"}, in reply order: the title "" and the id "0" when absent
// (the id is what the category screen asks for).
inline QVariantMap qmlFields(const Loaded &s)
{
    QVariantList list;
    for (const DownloadCategoryData &c : s.response.data.value_or(QList<DownloadCategoryData>()))
        list << QVariantMap{{QStringLiteral("title"), c.title.value_or(QString())},
                            {QStringLiteral("id"), c.id.value_or(QStringLiteral("0"))}};
    return {{QStringLiteral("categories"), list}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::free_download::categories
