/*
 * Takes the recovery form from a typed address to a sent code. A press checks the address and, if
 * it passes, emits ValidationSuccess and queues VerifyUser, whose handler calls verifyUser(). That
 * emits LoadingState, sends the request and ends in LoadedState, carrying the address for the next
 * step, or in ErrorState.
 */
#include "forget_password_bloc.h"

#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

ForgetPasswordBloc::ForgetPasswordBloc(std::shared_ptr<ForgetUserPassword> forgetUserPassword,
                                       std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent),
      Bloc(forget_password::InitialState{}),
      m_forgetUserPassword(std::move(forgetUserPassword)),
      m_prefs(std::move(prefs))
{
    // The error shown depends on the state and on the typed text, so either change must make QML
    // read it again.
    connect(this, &BlocBase::stateChanged, this, &ForgetPasswordBloc::fieldErrorsChanged);
    connect(&email, &SubjectSignals::changed, this, &ForgetPasswordBloc::fieldErrorsChanged);

    on<forget_password::ValidateEmail>([this](const forget_password::ValidateEmail &) {
        emitState(forget_password::ValidationErrorState{validateEmail(emailText())});
    });
    onPress<forget_password::ValidateForm>(m_sendCode, [this](const forget_password::ValidateForm &) {
        // One copy of the text serves both the check and the event, so the two cannot differ.
        const QString text = emailText();
        if (auto error = validateEmail(text)) {
            emitState(forget_password::ValidationErrorState{std::move(error)});
            return;
        }
        emitState(forget_password::ValidationSuccess{});
        add(forget_password::VerifyUser{text});
    });
    // The address in the event is not used here, because verifyUser() reads the field itself.
    on<forget_password::VerifyUser>([this](const forget_password::VerifyUser &) { verifyUser(); });
}

std::optional<QString> ForgetPasswordBloc::validateEmail(const QString &text)
{
    return checkEmail(text);
}

void ForgetPasswordBloc::verifyUser()
{
    emitState(forget_password::LoadingState{});
    // The body and the state take the field's latest text.
    const QString address = emailText();
    ForgotPasswordBody body{address, deviceIdOr(*m_prefs, QString())};
    // The request lambda borrows the local body and moves it out, so it must run once, before
    // verifyUser() returns. The answer's lambda copies the address instead, so LoadedState names
    // the one the request was made for even if the field has been edited since.
    sendOnce(
        m_sendCode, [&] { return m_forgetUserPassword->call(std::move(body)); },
        [this, address](const Result<ForgotPasswordResponse> &result) {
            // A failure leaves before holdBusy and LoadedState, so the form stays at this step
            // with its message.
            if (!result.hasValue()) {
                emitState(forget_password::ErrorState{serverOrCacheFailureText(result.failureOrEscaped())});
                return;
            }
            // Only the verdict counts: the code the answer may carry is never read. The screen goes
            // on to the code's check.
            holdBusy(m_sendCode);
            emitState(forget_password::LoadedState{address, QStringLiteral("OTP sent successfully!")});
        });
}

QString ForgetPasswordBloc::emailFieldError() const
{
    const auto *v = std::get_if<forget_password::ValidationErrorState>(&state());
    return shownFieldError(email.hasValue(), validateEmail(emailText()), v ? v->emailError : std::nullopt);
}

} // namespace zen::auth
