#pragma once
#include "features/new_download/data/models/newdownload_response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::new_download::latest {

struct NewDownloadInitial {
    bool operator==(const NewDownloadInitial &) const = default;
};
struct NewDownloadLoading {
    bool operator==(const NewDownloadLoading &) const = default;
};
// The latest alerts in reply order (none when the reply has no list).
struct NewDownloadLoaded {
    QList<NewDownLoadData> alerts;
    bool operator==(const NewDownloadLoaded &) const = default;
};
struct NewDownloadError {
    QString message;
    bool operator==(const NewDownloadError &) const = default;
};

using NewDownloadState = std::variant<NewDownloadInitial, NewDownloadLoading, NewDownloadLoaded, NewDownloadError>;

// QML reads the tiles as {"title", "image"}, absent ones as "".
inline QVariantMap qmlFields(const NewDownloadLoaded &s)
{
    QVariantList list;
    for (const NewDownLoadData &a : s.alerts)
        list << QVariantMap{{QStringLiteral("title"), a.title.value_or(QString())},
                            {QStringLiteral("image"), a.image.value_or(QString())}};
    return {{QStringLiteral("alerts"), list}};
}
inline QVariantMap qmlFields(const NewDownloadError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::new_download::latest
