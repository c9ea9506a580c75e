/*
 * Checks the phone code and turns the service's answer into a signed-in user or an error. A
 * passing ValidateForm emits ValidationSuccess and queues VerifyOtp, which emits LoadingState and
 * sends the request; mapResult then picks the final state. The press, the request and the hold
 * after a sign-in share m_confirmation.
 */
#include "verify_phone_bloc.h"

#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

VerifyPhoneBloc::VerifyPhoneBloc(std::shared_ptr<VerifyUserOtp> verifyUserOtp, QObject *parent)
    : BlocBase(parent), Bloc(verify_phone::InitialState{}), m_verifyUserOtp(std::move(verifyUserOtp))
{
    connect(this, &BlocBase::stateChanged, this, &VerifyPhoneBloc::fieldErrorsChanged);
    connect(&otp, &SubjectSignals::changed, this, &VerifyPhoneBloc::fieldErrorsChanged);

    on<verify_phone::ValidateOtp>([this](const verify_phone::ValidateOtp &) {
        emitState(verify_phone::ValidationErrorState{checkPhoneCode(otpText())});
    });
    onPress<verify_phone::ValidateForm>(m_confirmation, [this](const verify_phone::ValidateForm &e) {
        // Read once, so the text that is checked is also the text the event carries.
        const QString typed = otpText();
        if (auto error = checkPhoneCode(typed)) {
            emitState(verify_phone::ValidationErrorState{std::move(error)});
            return;
        }
        emitState(verify_phone::ValidationSuccess{});
        // All three members are strings, so their order (typedCode, userId, code) is not guarded
        // by the compiler.
        add(verify_phone::VerifyOtp{typed, e.userId, e.code});
    });
    on<verify_phone::VerifyOtp>([this](const verify_phone::VerifyOtp &e) { verify(e); });
}

void VerifyPhoneBloc::verify(const verify_phone::VerifyOtp &e)
{
    emitState(verify_phone::LoadingState{});
    sendOnce(
        m_confirmation,
        [&] {
            // The body takes the code first and the user second, the reverse of their order in the
            // event.
            return m_verifyUserOtp->call(VerifyOtpBody{e.code, e.userId});
        },
        [this](const Result<LoginResponse> &r) {
            // The state is built before anything is emitted because the hold depends on its kind:
            // a reply that arrives but signs nobody in must not hold the action. The test also has
            // to come before the move below.
            verify_phone::VerifyPhoneState next = mapResult(r);
            // Signed in: the screen goes on to the signed-in area.
            if (std::holds_alternative<verify_phone::LoadedState>(next))
                holdBusy(m_confirmation);
            emitState(std::move(next));
        });
}

// Only computes the next state and emits nothing, leaving the hold and the emission to verify. A
// successful request can still give ErrorState: if the first user has no id, the result is the
// declined text, even when a later user has one.
verify_phone::VerifyPhoneState VerifyPhoneBloc::mapResult(const Result<LoginResponse> &result) const
{
    if (!result.hasValue())
        return verify_phone::ErrorState{serverOrCacheFailureText(result.failureOrEscaped())};
    // A confirmed code signs in its answer's first user; an answer without one that has an id signs
    // nobody in (the repository cached nothing either), as a login answer without one does.
    const LoginResponse &answer = result.value();
    const std::optional<UserModel> first = answer.firstUser();
    // The order matters: `first` may be empty and must be tested before its id is read.
    if (first && first->id)
        return verify_phone::LoadedState{QStringLiteral("Login Successfully!"), *first};
    return verify_phone::ErrorState{signInDeclinedText(answer.message)};
}

QString VerifyPhoneBloc::otpFieldError() const
{
    const auto *v = std::get_if<verify_phone::ValidationErrorState>(&state());
    // otpText gives an empty string for both an untouched and a cleared field, so hasValue is
    // passed along to tell them apart.
    return shownFieldError(otp.hasValue(), checkPhoneCode(otpText()), v ? v->otpError : std::nullopt);
}

QVariant VerifyPhoneBloc::user() const
{
    // The variant holds its own copy of the user, so a value already read stays usable after the
    // state changes.
    if (const auto *loaded = std::get_if<verify_phone::LoadedState>(&state()))
        return QVariant::fromValue(loaded->user);
    return {};
}

} // namespace zen::auth
