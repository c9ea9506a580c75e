#pragma once
#include "features/new_download/data/models/alert_detail.response.h"
#include "features/new_download/data/models/newdownload_response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::new_download::alerts {

struct DownloadContentInitial {
    bool operator==(const DownloadContentInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    AlertDetailResponse response;
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using DownloadContentState = std::variant<DownloadContentInitial, Loading, Loaded, Error>;

// QML reads the tiles as {"name", "image"}, absent ones as "".
inline QVariantMap qmlFields(const Loaded &s)
{
    QVariantList list;
    for (const AlertDetail &a : s.response.data.value_or(QList<AlertDetail>()))
        list << QVariantMap{{QStringLiteral("name"), a.name.value_or(QString())},
                            {QStringLiteral("image"), a.image.value_or(QString())}};
    return {{QStringLiteral("alerts"), list}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

// The record the detail screen shows for an alert of a category: its name is the title and its
// extension the table name; the date, kept as text, stays a JSON text (null when absent).
inline NewDownLoadData newDownLoadDataOf(const AlertDetail &a)
{
    NewDownLoadData d;
    d.id = a.id;
    d.title = a.name;
    d.description = a.description;
    d.tblename = a.extension;
    d.createdDate = a.createdDate ? Json(a.createdDate->toStdString()) : Json();
    d.image = a.image;
    return d;
}

} // namespace zen::new_download::alerts
