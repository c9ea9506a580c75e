/*
 * Converts the page reply and its sections between JSON and structs; the reply reads its list
 * through AboutData::fromJson.
 */
#include "organistion_response_model.h"

namespace zen::about {

AboutData AboutData::fromJson(const Json &json)
{
    static const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, "AboutData");
    // Values are matched to fields by position, and all three have one type, so reordering the
    // struct would swap them without a compile error.
    return {r.text("id"), r.text("title"), r.text("page_content")};
}

Json AboutData::toJson() const
{
    return JsonWriter().text("id", id).text("title", title).text("page_content", pageContent).take();
}

OrganistionResponseModel OrganistionResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "OrganistionResponseModel");
    return {r.listWithNullAsEmpty<AboutData>("data"), r.flag("Success"), r.text("Message")};
}

Json OrganistionResponseModel::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::about
