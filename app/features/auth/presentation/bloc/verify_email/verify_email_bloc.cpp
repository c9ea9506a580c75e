/*
 * Drives the code check from the typed text to the service's answer. ValidateOtp only checks the
 * text, while ValidateForm checks it and, when it passes, queues VerifyOtp, whose handler emits
 * LoadingState and sends the request. The answer ends in ErrorState or LoadedState. The press, the
 * request and the hold after success all name m_verification, so they must keep sharing that one
 * action.
 */
#include "verify_email_bloc.h"

#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

VerifyEmailBloc::VerifyEmailBloc(std::shared_ptr<VerifyForgetUserPassword> verifyForgetUserPassword, QObject *parent)
    : BlocBase(parent),
      Bloc(verify_email::InitialState{}),
      m_verifyForgetUserPassword(std::move(verifyForgetUserPassword))
{
    // otpFieldError is computed from both the state and the typed text, so either change has to
    // announce it; without one of these connections QML would keep showing an old error.
    connect(this, &BlocBase::stateChanged, this, &VerifyEmailBloc::fieldErrorsChanged);
    connect(&otp, &SubjectSignals::changed, this, &VerifyEmailBloc::fieldErrorsChanged);

    on<verify_email::ValidateOtp>([this](const verify_email::ValidateOtp &) {
        // Emitted for a passing code too, then with no error inside.
        emitState(verify_email::ValidationErrorState{validateOtp(otpText())});
    });
    onPress<verify_email::ValidateForm>(m_verification, [this](const verify_email::ValidateForm &e) {
        if (auto error = validateOtp(otpText())) {
            emitState(verify_email::ValidationErrorState{std::move(error)});
            return;
        }
        // Goes out before VerifyOtp is added, so it precedes LoadingState.
        emitState(verify_email::ValidationSuccess{});
        add(verify_email::VerifyOtp{e.email, e.code});
    });
    on<verify_email::VerifyOtp>([this](const verify_email::VerifyOtp &e) { verify(e); });
}

std::optional<QString> VerifyEmailBloc::validateOtp(const QString &text)
{
    return checkEmailCode(text);
}

void VerifyEmailBloc::verify(const verify_email::VerifyOtp &e)
{
    emitState(verify_email::LoadingState{});
    // The request lambda borrows `e` by reference and is valid only while verify runs; the
    // answer's handler captures just `this` and needs nothing of the event.
    sendOnce(
        m_verification,
        [&] {
            return m_verifyForgetUserPassword->call(VerifyForgotPasswordBody{e.email, e.code});
        },
        [this](const Result<ComonResponse> &result) {
            if (!result.hasValue()) {
                emitState(verify_email::ErrorState{serverOrCacheFailureText(result.failureOrEscaped())});
                return;
            }
            // The screen goes on to the new password.
            holdBusy(m_verification);
            emitState(verify_email::LoadedState{QStringLiteral("Code has been verified Successfully!")});
        });
}

QString VerifyEmailBloc::otpFieldError() const
{
    // Null in any other state, so an error from an earlier check stops counting once the state
    // moves on.
    const auto *v = std::get_if<verify_email::ValidationErrorState>(&state());
    return shownFieldError(otp.hasValue(), validateOtp(otpText()), v ? v->codeError : std::nullopt);
}

} // namespace zen::auth
