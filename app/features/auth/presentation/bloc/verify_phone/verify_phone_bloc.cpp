#include "verify_phone_bloc.h"

#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

using namespace verify_phone;

VerifyPhoneBloc::VerifyPhoneBloc(std::shared_ptr<VerifyUserOtp> verifyUserOtp, QObject *parent)
    : BlocBase(parent), Bloc(InitialState{}), m_verifyUserOtp(std::move(verifyUserOtp))
{
    connect(this, &BlocBase::stateChanged, this, &VerifyPhoneBloc::fieldErrorsChanged);
    connect(&otp, &SubjectSignals::changed, this, &VerifyPhoneBloc::fieldErrorsChanged);

    on<ValidateOtp>([this](const ValidateOtp &) { emitState(ValidationErrorState{checkPhoneCode(otpText())}); });
    on<ValidateForm>([this](const ValidateForm &e) {
        const QString typed = otpText();
        if (auto error = checkPhoneCode(typed)) {
            emitState(ValidationErrorState{std::move(error)});
            return;
        }
        emitState(ValidationSuccess{});
        add(VerifyOtp{typed, e.userId, e.code});
    });
    on<VerifyOtp>([this](const VerifyOtp &e) { verify(e); });
}

void VerifyPhoneBloc::verify(const VerifyOtp &e)
{
    emitState(LoadingState{});
    const quint64 request = ++m_request;
    await(m_verifyUserOtp->call(VerifyOtpBody{e.code, e.userId}), [this, request](const Result<LoginResponse> &r) {
        if (request == m_request)
            emitState(mapResult(r));
    });
}

VerifyPhoneState VerifyPhoneBloc::mapResult(const Result<LoginResponse> &result) const
{
    if (!result.hasValue())
        return ErrorState{serverOrCacheFailureText(result.failureOrEscaped())};
    // A confirmed code signs in its answer's first user; an answer without one that has an id signs
    // nobody in (the repository cached nothing either), as a login answer without one does.
    const LoginResponse &answer = result.value();
    const std::optional<UserModel> first = answer.firstUser();
    if (first && first->id)
        return LoadedState{QStringLiteral("Login Successfully!"), *first};
    return ErrorState{signInDeclinedText(answer.message)};
}

QString VerifyPhoneBloc::otpFieldError() const
{
    const auto *v = std::get_if<ValidationErrorState>(&state());
    return shownFieldError(otp.hasValue(), checkPhoneCode(otpText()), v ? v->otpError : std::nullopt);
}

QVariant VerifyPhoneBloc::user() const
{
    if (const auto *loaded = std::get_if<LoadedState>(&state()))
        return QVariant::fromValue(loaded->user);
    return {};
}

} // namespace zen::auth
