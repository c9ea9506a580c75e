#pragma once
// Records of the two use cases that exist without an endpoint: the picture-only update and the
// deletion of the account. Nothing fills or sends them yet.
namespace zen::others {

struct ProfileupddatepicRequestModel {
    bool operator==(const ProfileupddatepicRequestModel &) const = default;
};
struct UpdateprofilepicResponseModel {
    bool operator==(const UpdateprofilepicResponseModel &) const = default;
};

struct DeleteUserBody {
    bool operator==(const DeleteUserBody &) const = default;
};
struct DeleteUserResponse {
    bool operator==(const DeleteUserResponse &) const = default;
};

} // namespace zen::others
