#pragma once
// The stand-in gateway's record of transactions, for the classroom's "buynow_response": a payment
// report is accepted only for a transaction that the gateway issued as successful for that order and
// whose success the callback ("/payment/paymentsuccess") received.
//
// It lives in state()["payments"]: "issued" (transaction id -> {"order_id", "status", "amount"}, the
// transactions that the checkout page offered) and "callbacks" (every callback's fields, in arrival
// order, with "_method"). A reset empties both.
#include "dev_server.h"

#include <QString>

namespace devserver {

// True when the callback received "STATUS" "TXN_SUCCESS" for that transaction and order, and the
// checkout issued that transaction as the successful one of that order.
bool paymentSucceeded(DevServer &server, const QString &orderId, const QString &transactionId);

// For tests that report a payment without running the checkout page: records the transaction as
// issued and its successful callback, as pressing "Pay" would.
void paymentRecordSuccess(DevServer &server, const QString &orderId, const QString &transactionId,
                          const QString &amount);

} // namespace devserver
