/*
 * The requests the profile form can make of its bloc, gathered in one variant that the bloc
 * dispatches by type. Events carry their complete input, so a handler need not look back at the
 * form.
 */
#pragma once
#include "features/auth/data/models/auth_responses.h"
#include "features/others/data/models/profile.model.h"
#include "features/others/presentation/image_picker.h"

#include <optional>
#include <variant>

namespace zen::others::profile {

struct ChangeCourse {
    // Goes into selectedCourse unchanged, so an empty value clears the choice.
    std::optional<auth::CourseData> course;
    bool operator==(const ChangeCourse &) const = default;
};
struct LoadCourses {
    bool operator==(const LoadCourses &) const = default;
};
struct SubmitProfileUpdateEvent {
    // Already holds the picture part, if there is one, when the event is added.
    ProfilUpdateRequestModel body;
    bool operator==(const SubmitProfileUpdateEvent &) const = default;
};
// Same body as UpdateUserData; the type alone decides which loaded state follows.
struct FetchProfileData {
    MyProfileRequestModel body;
    bool operator==(const FetchProfileData &) const = default;
};
// The refetch after an accepted update; its answer closes the screen.
struct UpdateUserData {
    MyProfileRequestModel body;
    bool operator==(const UpdateUserData &) const = default;
};
struct PickImageEvent {
    ImageSource source = ImageSource::Gallery;
    bool operator==(const PickImageEvent &) const = default;
};
// Declared for the account deletion, which nothing offers yet.
struct DeleteAccount {
    bool operator==(const DeleteAccount &) const = default;
};

using ProfileEvent = std::variant<ChangeCourse, LoadCourses, SubmitProfileUpdateEvent, FetchProfileData, UpdateUserData,
                                  PickImageEvent, DeleteAccount>;

} // namespace zen::others::profile
