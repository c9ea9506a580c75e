/*
 * Sends the accounts requests through the shared HttpClient and decodes each JSON answer into its
 * record. Nothing is caught here: what the request helpers or `fromJson` throw travels through the
 * task to the caller. A decoded answer is returned whatever its "Success" says.
 */
#include "user_remote_datasource.h"

#include "core/network/api_request.h"

namespace zen::auth {

UserRemoteDataSourceImpl::UserRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

// The login logs its body once the answer is there; registration and the course list log none.
QCoro::Task<LoginResponse> UserRemoteDataSourceImpl::loginUser(LoginBody body)
{
    // The temporary from `body.toJson()` lives until the whole expression ends, so it outlasts the
    // suspension at `co_await`.
    co_return LoginResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("new_user_login"), body.toJson(), BodyLog::AfterAnswer));
}

QCoro::Task<RegisterResponse> UserRemoteDataSourceImpl::registerUser(RegisterBody body)
{
    co_return RegisterResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("user_register"), body.toJson(), BodyLog::None));
}

QCoro::Task<LoginResponse> UserRemoteDataSourceImpl::verifyUserOtp(VerifyOtpBody body)
{
    // With no BodyLog argument, postForm's own default decides about logging, here and in the
    // three password requests below.
    co_return LoginResponse::fromJson(co_await postForm(*m_http, QStringLiteral("otp_verify"), body.toJson()));
}

QCoro::Task<ForgotPasswordResponse> UserRemoteDataSourceImpl::forgetUserPassword(ForgotPasswordBody body)
{
    co_return ForgotPasswordResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("forgetpassword"), body.toJson()));
}

QCoro::Task<ComonResponse> UserRemoteDataSourceImpl::verifyForgetPassword(VerifyForgotPasswordBody body)
{
    co_return ComonResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("verifyforgetpassword"), body.toJson()));
}

QCoro::Task<LoginResponse> UserRemoteDataSourceImpl::changeUserPassword(ChangePasswordBody body)
{
    // The answer has the same shape as a login's, but the repository does not cache its user.
    co_return LoginResponse::fromJson(co_await postForm(*m_http, QStringLiteral("changepassword"), body.toJson()));
}

QCoro::Task<CourseResponse> UserRemoteDataSourceImpl::getCourseData()
{
    co_return CourseResponse::fromJson(co_await getJson(*m_http, QStringLiteral("get_active_main_categories")));
}

} // namespace zen::auth
