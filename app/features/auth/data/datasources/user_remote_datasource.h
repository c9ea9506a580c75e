/*
 * Separates the accounts requests from the rules applied to their answers. AuthRepositoryImpl
 * holds the abstract class, and the implementation below fulfils it over an HttpClient. Each
 * operation is a coroutine, so its record or exception reaches the caller when the task is
 * awaited. A declined request that still decodes is a normal return, and the repository judges it.
 */
#pragma once
// The accounts endpoints of the service.
#include "core/network/comon_response.model.h"
#include "core/network/http_client.h"
#include "features/auth/data/models/auth_bodies.h"
#include "features/auth/data/models/auth_responses.h"

#include <QCoroTask>
#include <memory>

namespace zen::auth {

// Each operation gives the decoded record or throws (ServerException for a status other than 200,
// NetworkException, JsonDecodeError, JsonTypeError).
class UserRemoteDataSource {
public:
    virtual ~UserRemoteDataSource() = default;
    virtual QCoro::Task<LoginResponse> loginUser(LoginBody body) = 0;
    virtual QCoro::Task<RegisterResponse> registerUser(RegisterBody body) = 0;
    // Gives the same record as a login, which lets the repository cache the confirmed user in the
    // same way.
    virtual QCoro::Task<LoginResponse> verifyUserOtp(VerifyOtpBody body) = 0;
    virtual QCoro::Task<ForgotPasswordResponse> forgetUserPassword(ForgotPasswordBody body) = 0;
    virtual QCoro::Task<ComonResponse> verifyForgetPassword(VerifyForgotPasswordBody body) = 0;
    virtual QCoro::Task<LoginResponse> changeUserPassword(ChangePasswordBody body) = 0;
    virtual QCoro::Task<CourseResponse> getCourseData() = 0;
};

class UserRemoteDataSourceImpl : public UserRemoteDataSource {
public:
    // `http` must not be null: the operations dereference it without a check.
    explicit UserRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<LoginResponse> loginUser(LoginBody body) override;
    QCoro::Task<RegisterResponse> registerUser(RegisterBody body) override;
    QCoro::Task<LoginResponse> verifyUserOtp(VerifyOtpBody body) override;
    QCoro::Task<ForgotPasswordResponse> forgetUserPassword(ForgotPasswordBody body) override;
    QCoro::Task<ComonResponse> verifyForgetPassword(VerifyForgotPasswordBody body) override;
    QCoro::Task<LoginResponse> changeUserPassword(ChangePasswordBody body) override;
    QCoro::Task<CourseResponse> getCourseData() override;

private:
    // Requests get the client itself and no share in its ownership, so this member keeps it alive
    // while an answer is pending.
    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::auth
