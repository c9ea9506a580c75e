/*
 * Turns the profile requests into JSON and the service's answers into records. A reply enters
 * through ProfilupdateResponseModel::fromJson, which hands its "data" object on to
 * ProfileData::fromJson; the writers run the same way in reverse. The picture of an update stays
 * out of the JSON, so a caller must pass it on separately as a file part.
 */
#include "profile.model.h"

#include "core/util/file_cache.h"

#include <QUrl>

namespace zen::others {

Json MyProfileRequestModel::toJson() const
{
    return JsonWriter().text("user_id", userId).take();
}

Json ProfilUpdateRequestModel::toJson() const
{
    return JsonWriter()
        .text("user_id", userId)
        .text("first_name", firstName)
        .text("phone", phone)
        .text("last_name", lastName)
        .text("email", email)
        .text("city", city)
        .text("address", address)
        .text("qualification", qualification)
        .text("course", course)
        .take();
}

// Only names the part: the path is stored as given and no file is opened here.
MultipartFile newImagePart(const QString &filePath)
{
    return {QStringLiteral("new_image"), filePath, QStringLiteral("application/octet-stream")};
}

ProfileData ProfileData::fromJson(const Json &json)
{
    // Both branches of the conditional below are const objects, so it picks one without copying,
    // and the named empty object outlives the reader.
    const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, "ProfileData");
    ProfileData d;
    d.userId = r.text("user_id");
    d.firstName = r.text("first_name");
    d.lastName = r.text("last_name");
    d.email = r.text("email");
    d.image = r.text("image");
    d.qualification = r.text("qualification");
    d.city = r.text("city");
    d.state = r.text("state");
    d.phone = r.text("phone");
    d.address = r.text("address");
    return d;
}

Json ProfileData::toJson() const
{
    return JsonWriter()
        .text("user_id", userId)
        .text("first_name", firstName)
        .text("last_name", lastName)
        .text("email", email)
        .text("image", image)
        .text("qualification", qualification)
        .text("city", city)
        .text("state", state)
        .text("phone", phone)
        .text("address", address)
        .take();
}

ProfilupdateResponseModel ProfilupdateResponseModel::fromJson(const Json &json)
{
    const Json empty = Json::object();
    const JsonReader r(json.is_null() ? empty : json, "ProfilupdateResponseModel");
    ProfilupdateResponseModel reply;
    reply.data = r.object<ProfileData>("data");
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    return reply;
}

Json ProfilupdateResponseModel::toJson() const
{
    return JsonWriter().object("data", data).flag("Success", success).text("Message", message).take();
}

bool isWebPicture(const std::optional<QString> &address)
{
    // The null test comes first because the address is dereferenced after it. StrictMode makes
    // QUrl treat a malformed address as invalid, where the default mode would try to repair it.
    return address && GeneralFileCache::isFetchable(QUrl(*address, QUrl::StrictMode));
}

} // namespace zen::others
