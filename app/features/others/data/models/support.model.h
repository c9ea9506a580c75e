#pragma once
// The change of password ("updatepassword") and the help and enquiry form ("common_enquiry"): their
// requests and their plain acknowledgement answers ("Success", "Message", as ComonResponse).
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::others {

struct UpdatepasswordRequestModel {
    std::optional<QString> oldpassword;
    std::optional<QString> password;
    std::optional<QString> confirmpassword;
    std::optional<QString> userId;

    // "oldpassword", "password", "confirmpassword", "user_id". The request logs no body.
    Json toJson() const;
    bool operator==(const UpdatepasswordRequestModel &) const = default;
};

struct UpdatepasswordResponseModel {
    std::optional<bool> success;
    std::optional<QString> message;

    // An absent map reads as an empty one.
    static UpdatepasswordResponseModel fromJson(const Json &json);
    // "Success", "Message".
    Json toJson() const;
    bool operator==(const UpdatepasswordResponseModel &) const = default;
};

// A help request (subject "Help") or a centre enquiry (subject "Enquiry").
struct HelpRequestModel {
    std::optional<QString> subject;
    std::optional<QString> name;
    std::optional<QString> contact;
    std::optional<QString> email;
    std::optional<QString> message;
    std::optional<QString> address;
    std::optional<QString> centerId;

    // "subject", "name", "contact", "email", "message", "address", "center_id".
    Json toJson() const;
    bool operator==(const HelpRequestModel &) const = default;
};

struct HelpResponseModel {
    std::optional<bool> success;
    std::optional<QString> message;

    // An absent map reads as an empty one.
    static HelpResponseModel fromJson(const Json &json);
    // "Success", "Message".
    Json toJson() const;
    bool operator==(const HelpResponseModel &) const = default;
};

} // namespace zen::others
