#pragma once
// The replies of the purchase road. The cart's order id is an integer, the payment token's a text;
// the discount's amounts are reals. The payment data carries the gateway's transaction token: its
// text forms mask it.
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::classroom {

struct OrderData {
    std::optional<qint64> orderId;

    static OrderData fromJson(const Json &json);
    // "ORDER_ID".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const OrderData &) const = default;
};

struct AddToCartResponse {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<OrderData> data;

    static AddToCartResponse fromJson(const Json &json);
    // "Success", "Message", "data".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const AddToCartResponse &) const = default;
};

struct ApplyDiscountData {
    std::optional<QString> code;
    std::optional<qint64> paymentStatus;
    std::optional<double> price; // the amount taken off
    std::optional<double> finalPrice;

    static ApplyDiscountData fromJson(const Json &json);
    // "code", "payment_status", "price", "final_price".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ApplyDiscountData &) const = default;
};

struct ApplyDiscountResponse {
    std::optional<QString> message;
    std::optional<bool> success;
    std::optional<QString> carttotal;
    std::optional<ApplyDiscountData> data;

    static ApplyDiscountResponse fromJson(const Json &json);
    // "Message", "Success", "carttotal", "data".
    Json toJson() const;
    bool operator==(const ApplyDiscountResponse &) const = default;
};

// What the payment gateway is started with ("MID", "ORDER_ID", "TXN_AMOUNT", "TXN_TOKEN",
// "CALLBACK_URL"); the other four are carried as received.
struct PaymentData {
    std::optional<QString> mid;
    std::optional<QString> orderId;
    std::optional<QString> custId;
    std::optional<QString> industryTypeId;
    std::optional<QString> txnAmount;
    std::optional<QString> website;
    std::optional<QString> email;
    std::optional<QString> callbackUrl;
    std::optional<QString> txnToken;

    static PaymentData fromJson(const Json &json);
    // "MID", "ORDER_ID", "CUST_ID", "INDUSTRY_TYPE_ID", "TXN_AMOUNT", "WEBSITE", "EMAIL",
    // "CALLBACK_URL", "TXN_TOKEN".
    Json toJson() const;
    // The writer's map with the transaction token masked.
    QString toString() const;
    bool operator==(const PaymentData &) const = default;
};

struct GeneratePaymentTokenResponse {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<PaymentData> data;

    static GeneratePaymentTokenResponse fromJson(const Json &json);
    // "Success", "Message", "data".
    Json toJson() const;
    QString toString() const;
    bool operator==(const GeneratePaymentTokenResponse &) const = default;
};

// The buy-now operation has no endpoint: its reply carries nothing.
struct BuyNowResponse {
    static BuyNowResponse fromJson(const Json &) { return {}; }
    Json toJson() const { return Json::object(); }
    bool operator==(const BuyNowResponse &) const = default;
};

} // namespace zen::classroom
