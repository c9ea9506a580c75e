/*
 * Runs the new-password form from typed text to the service's answer. The texts live in two
 * subjects; a press checks both, and only a passing pair emits ValidationSuccess and queues
 * CreateNewPassword, whose handler calls create(). That emits LoadingState, sends the request and
 * ends in LoadedState or ErrorState. The field errors are not stored: they are worked out on each
 * read from the texts and the current state.
 */
#include "create_new_password_bloc.h"

#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

CreateNewPasswordBloc::CreateNewPasswordBloc(std::shared_ptr<ChangeUserPassword> changeUserPassword,
                                             std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent),
      Bloc(create_new_password::InitialState{}),
      m_changeUserPassword(std::move(changeUserPassword)),
      m_prefs(std::move(prefs))
{
    // The error getters depend on both the state and the texts, so a change of either must raise
    // the signal. The password's change also matters to the second field, whose check compares the
    // two.
    connect(this, &BlocBase::stateChanged, this, &CreateNewPasswordBloc::fieldErrorsChanged);
    connect(&password, &SubjectSignals::changed, this, &CreateNewPasswordBloc::fieldErrorsChanged);
    connect(&confirmPassword, &SubjectSignals::changed, this, &CreateNewPasswordBloc::fieldErrorsChanged);

    // The new state replaces the old one whole, so checking one field drops the error the state
    // held for the other. The re-typed field's error is the first member.
    on<create_new_password::ValidatePassword>([this](const create_new_password::ValidatePassword &) {
        emitState(create_new_password::ValidationErrorState{std::nullopt, validatePassword(passwordText())});
    });
    on<create_new_password::ValidateConfirmPassword>([this](const create_new_password::ValidateConfirmPassword &) {
        emitState(create_new_password::ValidationErrorState{validateConfirmPassword(confirmText(), passwordText()),
                                                            std::nullopt});
    });
    onPress<create_new_password::ValidateForm>(m_newPassword, [this](const create_new_password::ValidateForm &e) {
        // Both checks run before either result is tested, so one press can report both fields. An
        // empty second field with "abc" as password gives "Please re-type password" and the
        // six-character message together.
        auto confirmError = validateConfirmPassword(confirmText(), passwordText());
        auto passwordError = validatePassword(passwordText());
        if (confirmError || passwordError) {
            emitState(create_new_password::ValidationErrorState{std::move(confirmError), std::move(passwordError)});
            return;
        }
        emitState(create_new_password::ValidationSuccess{});
        add(create_new_password::CreateNewPassword{e.email, confirmText(), passwordText()});
    });
    on<create_new_password::CreateNewPassword>([this](const create_new_password::CreateNewPassword &e) { create(e); });
}

std::optional<QString> CreateNewPasswordBloc::validatePassword(const QString &text)
{
    return checkPassword(text);
}

std::optional<QString> CreateNewPasswordBloc::validateConfirmPassword(const QString &confirm, const QString &password)
{
    return checkRetypedPassword(confirm, password);
}

void CreateNewPasswordBloc::create(const create_new_password::CreateNewPassword &e)
{
    emitState(create_new_password::LoadingState{});
    // Only the address is taken from the event. The password is read from its field again, and the
    // re-typed text is not sent because it serves only the comparison.
    ChangePasswordBody body{e.email, passwordText(), deviceIdOr(*m_prefs, QString())};
    // The request lambda borrows the local body and moves it out, so it is good for one call made
    // while create() is still running. The answer's lambda captures only this and does not depend
    // on the locals.
    sendOnce(
        m_newPassword, [&] { return m_changeUserPassword->call(std::move(body)); },
        [this](const Result<LoginResponse> &result) {
            // A failure returns here, before holdBusy, so only a successful answer reaches that
            // call.
            if (!result.hasValue()) {
                emitState(create_new_password::ErrorState{serverOrCacheFailureText(result.failureOrEscaped())});
                return;
            }
            // The screen goes back to the login.
            holdBusy(m_newPassword);
            emitState(create_new_password::LoadedState{QStringLiteral("New password created successfully!")});
        });
}

QString CreateNewPasswordBloc::passwordFieldError() const
{
    // The pointer is null in any other state, and the getter then has only the field's own check
    // to show.
    const auto *v = std::get_if<create_new_password::ValidationErrorState>(&state());
    return shownFieldError(password.hasValue(), validatePassword(passwordText()), v ? v->passwordError : std::nullopt);
}

QString CreateNewPasswordBloc::confirmPasswordFieldError() const
{
    const auto *v = std::get_if<create_new_password::ValidationErrorState>(&state());
    return shownFieldError(confirmPassword.hasValue(), validateConfirmPassword(confirmText(), passwordText()),
                           v ? v->confirmPasswordError : std::nullopt);
}

} // namespace zen::auth
