#include "auth.repository.impl.h"

#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/network/repository_rule.h"

namespace zen::auth {

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                                       std::shared_ptr<UserLocalDatasource> local)
    : m_remote(std::move(remote)), m_local(std::move(local))
{
}

void AuthRepositoryImpl::cacheSignedInUser(const LoginResponse &answer)
{
    // A first user without an id signs nobody in, so nothing may be cached: the entry would open the
    // signed-in area as user "0" at the next start.
    const auto user = answer.firstUser();
    if (!user || !user->id)
        return;
    if (!m_local->cacheUserData(*user))
        qCCritical(lcRepo) << "The signed-in user could not be stored";
}

QCoro::Task<Result<LoginResponse>> AuthRepositoryImpl::loginUser(LoginBody body)
{
    // Unlike the other requests, a declined login ("Success" false) is a value: the screen shows its
    // message. Only an answer without any verdict is a failure. As with a confirmed phone code, an
    // accepted answer without a first user who has an id signs nobody in: nothing is cached.
    return guardedRequest<LoginResponse>(m_remote->loginUser(std::move(body)), [this](LoginResponse answer) {
        if (!answer.success)
            throw ServerException(answer.message);
        if (*answer.success)
            cacheSignedInUser(answer);
        return answer;
    });
}

QCoro::Task<Result<LoginResponse>> AuthRepositoryImpl::verifyUserOtp(VerifyOtpBody body)
{
    return guardedRequest<LoginResponse>(m_remote->verifyUserOtp(std::move(body)), [this](LoginResponse answer) {
        if (!answer.success.value_or(false))
            throw ServerException(answer.message);
        cacheSignedInUser(answer);
        return answer;
    });
}

QCoro::Task<Result<RegisterResponse>> AuthRepositoryImpl::registerUser(RegisterBody body)
{
    return successRule(m_remote->registerUser(std::move(body)));
}

QCoro::Task<Result<ForgotPasswordResponse>> AuthRepositoryImpl::forgetUserPassword(ForgotPasswordBody body)
{
    return successRule(m_remote->forgetUserPassword(std::move(body)));
}

QCoro::Task<Result<ComonResponse>> AuthRepositoryImpl::verifyForgetPassword(VerifyForgotPasswordBody body)
{
    return successRule(m_remote->verifyForgetPassword(std::move(body)));
}

QCoro::Task<Result<LoginResponse>> AuthRepositoryImpl::changeUserPassword(ChangePasswordBody body)
{
    return successRule(m_remote->changeUserPassword(std::move(body)));
}

QCoro::Task<Result<CourseResponse>> AuthRepositoryImpl::getCourseData()
{
    return successRule(m_remote->getCourseData());
}

QCoro::Task<Result<UserModel>> AuthRepositoryImpl::getUserData()
{
    try {
        co_return Result<UserModel>(m_local->getUserData());
    } catch (const CacheException &) {
        co_return Result<UserModel>(CacheFailure::shared());
    } catch (...) {
        co_return Result<UserModel>(escapedFrom(std::current_exception()));
    }
}

QCoro::Task<Result<ChangeDeviceRequestResponse>> AuthRepositoryImpl::requestChangeDevice(ChangeDeviceRequestBody)
{
    co_return Result<ChangeDeviceRequestResponse>(ChangeDeviceRequestResponse{});
}

} // namespace zen::auth
