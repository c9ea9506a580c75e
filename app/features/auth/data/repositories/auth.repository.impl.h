/*
 * Joins the remote and the local data source behind AuthRepository and reports outcomes as a
 * Result. An accepted loginUser or verifyUserOtp also writes the user to the local source, where
 * getUserData finds it later.
 */
#pragma once
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/data/datasources/user_remote_datasource.h"
#include "features/auth/domain/repositories/user_login.repository.h"

#include <memory>

namespace zen::auth {

class AuthRepositoryImpl : public AuthRepository {
public:
    AuthRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote, std::shared_ptr<UserLocalDatasource> local);

    QCoro::Task<Result<LoginResponse>> changeUserPassword(ChangePasswordBody body) override;
    QCoro::Task<Result<ForgotPasswordResponse>> forgetUserPassword(ForgotPasswordBody body) override;
    QCoro::Task<Result<CourseResponse>> getCourseData() override;
    QCoro::Task<Result<UserModel>> getUserData() override;
    QCoro::Task<Result<LoginResponse>> loginUser(LoginBody body) override;
    QCoro::Task<Result<RegisterResponse>> registerUser(RegisterBody body) override;
    QCoro::Task<Result<ComonResponse>> verifyForgetPassword(VerifyForgotPasswordBody body) override;
    QCoro::Task<Result<LoginResponse>> verifyUserOtp(VerifyOtpBody body) override;
    QCoro::Task<Result<ChangeDeviceRequestResponse>> requestChangeDevice(ChangeDeviceRequestBody body) override;

private:
    // Call it only for an accepted answer, as it does not look at "Success" itself. A failed write
    // is logged and does not undo the sign-in.
    void cacheSignedInUser(const LoginResponse &answer);

    // The login and code checks capture `this` for their continuation, so the repository must
    // outlive those requests.
    std::shared_ptr<UserRemoteDataSource> m_remote;
    std::shared_ptr<UserLocalDatasource> m_local;
};

} // namespace zen::auth
