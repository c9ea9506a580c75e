#pragma once
// The requests of the purchase road, shared by the course purchase and the study-module store:
// the cart ("addtocart"), a discount code ("applydiscount"), the payment-gateway token
// ("getPaymentToken") and the gateway's answer ("buynow_response"). Every field is text; the caller
// fills each one, with "" where it has nothing. The writers give the form fields in wire order.
#include "core/json/json.h"

#include <QString>

namespace zen::classroom {

struct AddToCartBody {
    QString videoSeriesId;   // a class series being bought
    QString seriesId;        // a test series being bought
    QString studyMaterialId; // a study module being bought
    QString supportNotesId;
    QString userId;
    QString catId;
    QString durationType;
    QString duration;
    QString price;
    QString discount;
    QString productType; // e.g. "study_material"

    // "video_series_id", "series_id", "study_material_id", "support_notes_id", "user_id", "cat_id",
    // "duration_type", "duration", "price", "discount", "product_type".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AddToCartBody &) const = default;
};

struct ApplyDiscountBody {
    QString name;   // the discount code as typed
    QString userId; // "0" when nobody is cached
    QString price;  // the price the code is applied to

    // "name", "user_id", "price".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ApplyDiscountBody &) const = default;
};

struct GeneratePaymentTokenBody {
    QString userId;
    QString price;
    QString callbackUrl; // the service host's "/payment/paymentsuccess"
    QString mid;         // the payment merchant identifier
    QString email;
    QString orderId;
    QString duration;
    QString durationType;
    QString city;
    QString state;
    QString address;
    QString platform; // "windows" from the course purchase, "" from the study-module checkout
    QString deviceId;

    // "user_id", "price", "callback_url", "mid", "email", "order_id", "duration", "duration_type",
    // "city", "state", "address", "platform", "device_id".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const GeneratePaymentTokenBody &) const = default;
};

// The gateway's answer reported to the service. Declared with the platform before the device id,
// but the service expects "device_id" first on the wire.
struct BuyCourseBody {
    QString userId;
    QString transactionId; // the gateway answer's "TXNID"
    QString response;      // the response code, "2"
    QString orderId;
    QString platform;
    QString deviceId;
    QString discountCode;

    // "user_id", "transaction_id", "response", "order_id", "device_id", "platform", "discount_code".
    Json toJson() const;
    bool operator==(const BuyCourseBody &) const = default;
};

// The buy-now operation has no endpoint: its body carries nothing.
struct BuyNowBody {
    Json toJson() const { return Json::object(); }
    bool operator==(const BuyNowBody &) const = default;
};

} // namespace zen::classroom
