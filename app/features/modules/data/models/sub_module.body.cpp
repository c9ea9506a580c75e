/*
 * Writes the request as JSON; the productType member goes out under the key "product_type".
 */
#include "sub_module.body.h"

namespace zen::modules {

Json SubModuleBody::toJson() const
{
    return JsonWriter().text("catid", catid).text("type", type).text("product_type", productType).take();
}

} // namespace zen::modules
