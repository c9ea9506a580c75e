/*
 * Writes the change-of-password and enquiry requests and reads their answers. Both answers have
 * the same two fields, so their readers and writers share the two helpers below and differ in the
 * record type and the name given to the reader.
 */
#include "support.model.h"

namespace zen::others {

namespace {

// T must be default-constructible and have the optional members success and message. The record
// name goes to the JsonReader, so pass the name of T to keep the two in step.
template <typename T>
T readAcknowledgement(const Json &json, const char *record)
{
    const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, record);
    T reply;
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    return reply;
}

// Takes the two fields instead of a record, so it needs no template to serve both answer types.
Json writeAcknowledgement(const std::optional<bool> &success, const std::optional<QString> &message)
{
    return JsonWriter().flag("Success", success).text("Message", message).take();
}

} // namespace

Json UpdatepasswordRequestModel::toJson() const
{
    return JsonWriter()
        .text("oldpassword", oldpassword)
        .text("password", password)
        .text("confirmpassword", confirmpassword)
        .text("user_id", userId)
        .take();
}

UpdatepasswordResponseModel UpdatepasswordResponseModel::fromJson(const Json &json)
{
    return readAcknowledgement<UpdatepasswordResponseModel>(json, "UpdatepasswordResponseModel");
}

Json UpdatepasswordResponseModel::toJson() const
{
    return writeAcknowledgement(success, message);
}

Json HelpRequestModel::toJson() const
{
    return JsonWriter()
        .text("subject", subject)
        .text("name", name)
        .text("contact", contact)
        .text("email", email)
        .text("message", message)
        .text("address", address)
        .text("center_id", centerId)
        .take();
}

HelpResponseModel HelpResponseModel::fromJson(const Json &json)
{
    return readAcknowledgement<HelpResponseModel>(json, "HelpResponseModel");
}

Json HelpResponseModel::toJson() const
{
    return writeAcknowledgement(success, message);
}

} // namespace zen::others
