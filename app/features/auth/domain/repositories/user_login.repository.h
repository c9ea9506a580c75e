#pragma once
// The accounts repository: turns answers into a failure or a value and caches the signed-in user.
#include "core/network/comon_response.model.h"
#include "core/usecases/result.h"
#include "features/auth/data/models/auth_bodies.h"
#include "features/auth/data/models/auth_responses.h"

#include <QCoroTask>

namespace zen::auth {

class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<Result<LoginResponse>> changeUserPassword(ChangePasswordBody body) = 0;
    virtual QCoro::Task<Result<ForgotPasswordResponse>> forgetUserPassword(ForgotPasswordBody body) = 0;
    virtual QCoro::Task<Result<CourseResponse>> getCourseData() = 0;
    virtual QCoro::Task<Result<UserModel>> getUserData() = 0;
    virtual QCoro::Task<Result<LoginResponse>> loginUser(LoginBody body) = 0;
    virtual QCoro::Task<Result<RegisterResponse>> registerUser(RegisterBody body) = 0;
    virtual QCoro::Task<Result<ComonResponse>> verifyForgetPassword(VerifyForgotPasswordBody body) = 0;
    virtual QCoro::Task<Result<LoginResponse>> verifyUserOtp(VerifyOtpBody body) = 0;
    // Registered for completeness; does nothing.
    virtual QCoro::Task<Result<ChangeDeviceRequestResponse>> requestChangeDevice(ChangeDeviceRequestBody body) = 0;
};

} // namespace zen::auth
