/*
 * Gives each account operation a class of its own, so that a bloc can depend on just the call it
 * makes. The repository method is a template argument, which fixes the pairing of class and
 * operation at compile time. The blocs hold these objects by shared pointer, pass the request body
 * to call() and handle a Result of the response type.
 */
#pragma once
// The accounts use cases; each forwards to one operation of the AuthRepository.
#include "core/usecases/usecase.h"
#include "features/auth/domain/repositories/user_login.repository.h"

namespace zen::auth {

using zen::NoParams;

// The closing semicolon is part of the macro, so the uses below have none. LoginUser, for example,
// becomes a class bound to &AuthRepository::loginUser that takes a LoginBody and yields a
// LoginResponse.
#define ZEN_AUTH_USE_CASE(Name, Type, Params, Operation)                                                               \
    class Name : public RepositoryUseCase<AuthRepository, Type, Params, &AuthRepository::Operation> {                  \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

ZEN_AUTH_USE_CASE(LoginUser, LoginResponse, LoginBody, loginUser)
ZEN_AUTH_USE_CASE(RegisterNewUser, RegisterResponse, RegisterBody, registerUser)
ZEN_AUTH_USE_CASE(VerifyUserOtp, LoginResponse, VerifyOtpBody, verifyUserOtp)
ZEN_AUTH_USE_CASE(ForgetUserPassword, ForgotPasswordResponse, ForgotPasswordBody, forgetUserPassword)
ZEN_AUTH_USE_CASE(VerifyForgetUserPassword, ComonResponse, VerifyForgotPasswordBody, verifyForgetPassword)
ZEN_AUTH_USE_CASE(ChangeUserPassword, LoginResponse, ChangePasswordBody, changeUserPassword)
ZEN_AUTH_USE_CASE(GetCourseData, CourseResponse, NoParams, getCourseData)
ZEN_AUTH_USE_CASE(GetUserData, UserModel, NoParams, getUserData)
ZEN_AUTH_USE_CASE(RequestChangeDevice, ChangeDeviceRequestResponse, ChangeDeviceRequestBody, requestChangeDevice)

#undef ZEN_AUTH_USE_CASE

} // namespace zen::auth
