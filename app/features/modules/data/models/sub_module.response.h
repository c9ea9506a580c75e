#pragma once
// The reply of "get_studymaterial" and its modules. Prices stay texts as the service sends them; the
// screens read them where they need a number. A module travels whole to its detail screen as the
// route's extra object, so it is a metatype.
#include "core/json/json.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace zen::modules {

// One printed study module. Every field is a text (or null); any other JSON type fails the read.
struct SubModuleData {
    Q_GADGET

public:
    std::optional<QString> id;                 // sent as "study_material_id" with the cart request
    std::optional<QString> catId;              // "cat_id"
    std::optional<QString> producttitle;       // the title
    std::optional<QString> productdescription; // an HTML fragment
    std::optional<QString> image;              // address of the cover picture
    std::optional<QString> price;              // the list price
    std::optional<QString> discountprice;      // the price the student pays; not above zero: "FREE"
    std::optional<QString> isbnNo;             // "isbn_no"
    std::optional<QString> deliveryCharge;     // "delivery_charge"

    static SubModuleData fromJson(const Json &json);
    // "id", "cat_id", "producttitle", "productdescription", "image", "price", "discountprice",
    // "isbn_no", "delivery_charge"; absent ones as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SubModuleData &) const = default;
};

struct SubModuleResponse {
    std::optional<QList<SubModuleData>> data; // in the order of the reply
    std::optional<bool> success;
    std::optional<QString> message;

    static SubModuleResponse fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SubModuleResponse &) const = default;
};

} // namespace zen::modules

Q_DECLARE_METATYPE(zen::modules::SubModuleData)
