/*
 * Maps study modules and their reply between JSON and structs. Reading and writing name the same
 * keys, so a key changed in one direction must change in the other, or a value written here is no
 * longer read back.
 */
#include "sub_module.response.h"

namespace zen::modules {

SubModuleData SubModuleData::fromJson(const Json &json)
{
    const JsonReader r(json, "SubModuleData");
    SubModuleData d;
    d.id = r.text("id");
    d.catId = r.text("cat_id");
    d.producttitle = r.text("producttitle");
    d.productdescription = r.text("productdescription");
    d.image = r.text("image");
    d.price = r.text("price");
    d.discountprice = r.text("discountprice");
    d.isbnNo = r.text("isbn_no");
    d.deliveryCharge = r.text("delivery_charge");
    return d;
}

Json SubModuleData::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("cat_id", catId)
        .text("producttitle", producttitle)
        .text("productdescription", productdescription)
        .text("image", image)
        .text("price", price)
        .text("discountprice", discountprice)
        .text("isbn_no", isbnNo)
        .text("delivery_charge", deliveryCharge)
        .take();
}

SubModuleResponse SubModuleResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "SubModuleResponse");
    // The braces fill data, success and message by position, so this order must follow the
    // struct's members. The keys differ in case: "data", but "Success" and "Message".
    return {r.list<SubModuleData>("data"), r.flag("Success"), r.text("Message")};
}

Json SubModuleResponse::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::modules
