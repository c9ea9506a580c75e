#pragma once
// The reply of "getlatestalerts", and its item: the record the alert screens also hand to the detail
// screen (as a router extra, hence the metatype; a gadget, so that the screen reads what it shows).
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace zen::new_download {

struct NewDownLoadData {
    Q_GADGET
    // What the detail screen shows, "" when absent.
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(QString image READ imageText CONSTANT)

public:
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> tblename; // shown nowhere
    Json createdDate;                // any JSON value, kept as it came (null: absent); shown nowhere
    std::optional<QString> image;    // the picture's address

    // A null value counts as an empty map: every field absent.
    static NewDownLoadData fromJson(const Json &json);
    // "id", "title", "description", "tblename", "created_date", "image".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const NewDownLoadData &) const = default;

    QString titleText() const { return title.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QString imageText() const { return image.value_or(QString()); }
};

struct NewdownloadResponsemodel {
    // Absent when the reply has no "data" (or a null one). A null element of the reply's list is an
    // item with every field absent.
    std::optional<QList<NewDownLoadData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    // A null value counts as an empty map.
    static NewdownloadResponsemodel fromJson(const Json &json);
    // Always "data" (null when absent), "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const NewdownloadResponsemodel &) const = default;
};

} // namespace zen::new_download

Q_DECLARE_METATYPE(zen::new_download::NewDownLoadData)
