#include "verify_email_bloc.h"

#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

using namespace verify_email;

VerifyEmailBloc::VerifyEmailBloc(std::shared_ptr<VerifyForgetUserPassword> verifyForgetUserPassword, QObject *parent)
    : BlocBase(parent), Bloc(InitialState{}), m_verifyForgetUserPassword(std::move(verifyForgetUserPassword))
{
    connect(this, &BlocBase::stateChanged, this, &VerifyEmailBloc::fieldErrorsChanged);
    connect(&otp, &SubjectSignals::changed, this, &VerifyEmailBloc::fieldErrorsChanged);

    on<ValidateOtp>([this](const ValidateOtp &) { emitState(ValidationErrorState{validateOtp(otpText())}); });
    on<ValidateForm>([this](const ValidateForm &e) {
        if (auto error = validateOtp(otpText())) {
            emitState(ValidationErrorState{std::move(error)});
            return;
        }
        emitState(ValidationSuccess{});
        add(VerifyOtp{e.email, e.code});
    });
    on<VerifyOtp>([this](const VerifyOtp &e) { verify(e); });
}

std::optional<QString> VerifyEmailBloc::validateOtp(const QString &text)
{
    return checkEmailCode(text);
}

void VerifyEmailBloc::verify(const VerifyOtp &e)
{
    emitState(LoadingState{});
    const quint64 request = ++m_request;
    await(m_verifyForgetUserPassword->call(VerifyForgotPasswordBody{e.email, e.code}),
          [this, request](const Result<ComonResponse> &result) {
              if (request != m_request)
                  return;
              if (!result.hasValue())
                  emitState(ErrorState{serverOrCacheFailureText(result.failureOrEscaped())});
              else
                  emitState(LoadedState{QStringLiteral("Code has been verified Successfully!")});
          });
}

QString VerifyEmailBloc::otpFieldError() const
{
    const auto *v = std::get_if<ValidationErrorState>(&state());
    return shownFieldError(otp.hasValue(), validateOtp(otpText()), v ? v->codeError : std::nullopt);
}

} // namespace zen::auth
