/*
 * Defines the states a category load passes through and flattens the ones with content into maps
 * for QML. Each qmlFields overload writes the key that the bloc's getter of the same name looks up
 * by text, so a key must be renamed in both places.
 */
#pragma once
#include "features/new_download/data/models/alert_category.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::new_download::categories {

struct DownloadCategoryInitial {
    bool operator==(const DownloadCategoryInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    AlertCategoryResponse response;
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using DownloadCategoryState = std::variant<DownloadCategoryInitial, Loading, Loaded, Error>;

// QML reads the rows as {"title", "id"}: the title "" and the id "0" when absent.
inline QVariantMap qmlFields(const Loaded &s)
{
    QVariantList list;
    // A loaded reply may still have no list; the empty fallback then gives QML zero rows, not an
    // error.
    for (const AlertCategory &c : s.response.data.value_or(QList<AlertCategory>()))
        list << QVariantMap{{QStringLiteral("title"), c.title.value_or(QString())},
                            {QStringLiteral("id"), c.id.value_or(QStringLiteral("0"))}};
    return {{QStringLiteral("categories"), list}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::new_download::categories
