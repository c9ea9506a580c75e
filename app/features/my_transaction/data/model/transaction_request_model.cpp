/*
 * Writes the order-history request as JSON with a single key.
 */
#include "transaction_request_model.h"

namespace zen::transaction {

Json TransactionRequestModel::toJson() const
{
    return JsonWriter().text("userid", userid).take();
}

} // namespace zen::transaction
