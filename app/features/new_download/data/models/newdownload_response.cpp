/*
 * Decodes and encodes the latest alerts. Both readers first replace a null with an empty object,
 * so that a null reply or item comes out with its fields absent instead of failing. The reply
 * walks its list by hand, checks the type of each entry and hands it to the item's reader.
 */
#include "newdownload_response.h"

namespace zen::new_download {

namespace {

// The empty object is static because a reference to it is returned; a local one would dangle.
const Json &orEmpty(const Json &json)
{
    static const Json empty = Json::object();
    return json.is_null() ? empty : json;
}

} // namespace

NewDownLoadData NewDownLoadData::fromJson(const Json &json)
{
    const JsonReader r(orEmpty(json), "NewDownLoadData");
    NewDownLoadData item;
    item.id = r.text("id");
    item.title = r.text("title");
    item.description = r.text("description");
    item.tblename = r.text("tblename");
    // Copied without a type check, so a number, a text or an object is kept as it is.
    if (const Json *date = r.find("created_date"))
        item.createdDate = *date;
    item.image = r.text("image");
    return item;
}

Json NewDownLoadData::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("title", title)
        .text("description", description)
        .text("tblename", tblename)
        .value("created_date", createdDate)
        .text("image", image)
        .take();
}

NewdownloadResponsemodel NewdownloadResponsemodel::fromJson(const Json &json)
{
    const JsonReader r(orEmpty(json), "NewdownloadResponsemodel");
    NewdownloadResponsemodel reply;
    if (const Json *items = r.find("data")) {
        if (!items->is_array())
            r.typeError("data", "a list", *items);
        QList<NewDownLoadData> list;
        list.reserve(static_cast<qsizetype>(items->size()));
        for (const Json &item : *items) {
            // For [{"id": "1"}, null, 5] the first two entries pass, the null as an item without
            // fields, and the 5 is a type error.
            if (!item.is_object() && !item.is_null())
                r.typeError("data", "a list of objects or nulls", item);
            list.push_back(NewDownLoadData::fromJson(item));
        }
        // Set only when "data" was found, so a missing list stays distinct from an empty one.
        reply.data = std::move(list);
    }
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    return reply;
}

Json NewdownloadResponsemodel::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::new_download
