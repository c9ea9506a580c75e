/*
 * Reads and writes the list of centres. CenterModel checks the shape of the list and of its items,
 * then leaves the fields of each item to Centerslist, so a wrong shape is reported under the
 * list's key.
 */
#include "reach_us.response.model.h"

namespace zen::others {

Centerslist Centerslist::fromJson(const Json &json)
{
    const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, "Centerslist");
    Centerslist c;
    c.id = r.text("id");
    c.centerName = r.text("center_name");
    c.image = r.text("image");
    c.description = r.text("description");
    c.latitude = r.text("latitude");
    c.longitude = r.text("longitude");
    return c;
}

Json Centerslist::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("center_name", centerName)
        .text("image", image)
        .text("description", description)
        .text("latitude", latitude)
        .text("longitude", longitude)
        .take();
}

CenterModel CenterModel::fromJson(const Json &json)
{
    const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, "CenterModel");
    CenterModel reply;
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    // An empty list still sets the field, so "no centres" stays distinct from an answer without
    // the list.
    if (const Json *list = r.find("centerslist")) {
        if (!list->is_array())
            r.typeError("centerslist", "a list", *list);
        QList<Centerslist> centres;
        centres.reserve(qsizetype(list->size()));
        for (const Json &item : *list) {
            // Null passes because Centerslist::fromJson reads it as an empty object: [null, {"id":
            // "7"}] gives two centres, the first without fields, while [3] is a type error.
            if (!item.is_null() && !item.is_object())
                r.typeError("centerslist", "a list of objects", item);
            centres.append(Centerslist::fromJson(item));
        }
        reply.centerslist = std::move(centres);
    }
    return reply;
}

Json CenterModel::toJson() const
{
    return JsonWriter().flag("Success", success).text("Message", message).list("centerslist", centerslist).take();
}

} // namespace zen::others
