#pragma once
// The profile records: the lookup ("myprofile") and update ("updateprofile") requests, and the
// profile answer both of them give. The update carries, beside its nine text fields, an optional
// picture part that the writer leaves out (it travels as the multipart body's file part).
#include "core/json/json.h"
#include "core/network/http_client.h"

#include <QString>
#include <optional>

namespace zen::others {

struct MyProfileRequestModel {
    std::optional<QString> userId;

    // "user_id".
    Json toJson() const;
    bool operator==(const MyProfileRequestModel &) const = default;
};

struct ProfilUpdateRequestModel {
    QString userId;
    QString firstName;
    QString phone;
    QString lastName;
    QString email;
    QString city;
    QString address;
    QString qualification;
    QString course;
    // The file part "new_image", built with newImagePart(); none: the update sends no picture.
    std::optional<MultipartFile> picture;

    // "user_id", "first_name", "phone", "last_name", "email", "city", "address", "qualification",
    // "course" (the picture is not part of it).
    Json toJson() const;
    bool operator==(const ProfilUpdateRequestModel &) const = default;
};

// The update's picture part for a local file: field "new_image", content type
// "application/octet-stream". The file name sent is the path's last segment (multipartFileName), and
// the bytes are read when the request goes out; a file that can't be read then sends nothing and
// gives an UnreadableFileFailure.
MultipartFile newImagePart(const QString &filePath);

// The profile of the signed-in student; every field is optional text.
struct ProfileData {
    std::optional<QString> userId;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> image; // the picture's address; see isWebPicture
    std::optional<QString> qualification;
    std::optional<QString> city;
    std::optional<QString> state; // the title of the student's course
    std::optional<QString> phone;
    std::optional<QString> address;

    // An absent map reads as an empty one.
    static ProfileData fromJson(const Json &json);
    // The ten keys in the order above, absent ones as null.
    Json toJson() const;
    bool operator==(const ProfileData &) const = default;
};

// The answer of "myprofile" and "updateprofile".
struct ProfilupdateResponseModel {
    std::optional<ProfileData> data; // absent when "data" is missing or null
    std::optional<bool> success;
    std::optional<QString> message;

    static ProfilupdateResponseModel fromJson(const Json &json);
    // "data" (through ProfileData's writer), "Success", "Message".
    Json toJson() const;
    bool operator==(const ProfilupdateResponseModel &) const = default;
};

// Whether a profile's picture address may be fetched (and so, once downloaded, sent back with an
// update): an absolute http or https address with a host. file:, qrc:, data:, other schemes and
// addresses without a scheme are never fetched; the screen shows the logo instead.
bool isWebPicture(const std::optional<QString> &address);

} // namespace zen::others
