/*
 * Turns the typed e-mail and password into a login request and the answer into a state. A
 * submitted form is checked first; if both fields pass, ValidationSuccess is emitted and
 * LoginCredential queued, and its handler calls login(). mapResult() then picks LoadedState or
 * ErrorState and also records the first user's id. The error getters recompute their text from the
 * subjects and the current state.
 */
#include "login_bloc.h"

#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

LoginBloc::LoginBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<LoginUser> loginUser, QObject *parent)
    : BlocBase(parent), Bloc(InitialState{}), m_prefs(std::move(prefs)), m_loginUser(std::move(loginUser))
{
    connect(this, &BlocBase::stateChanged, this, &LoginBloc::fieldErrorsChanged);
    connect(&emailSubject, &SubjectSignals::changed, this, &LoginBloc::fieldErrorsChanged);
    connect(&passwordSubject, &SubjectSignals::changed, this, &LoginBloc::fieldErrorsChanged);

    // Emitting the result replaces the previous state, so an error it held for the password is
    // dropped.
    on<ValidateUserName>([this](const ValidateUserName &) {
        emitState(ValidationErrorState{checkEmail(emailText()), std::nullopt});
    });
    on<ValidatePassword>([this](const ValidatePassword &) {
        emitState(ValidationErrorState{std::nullopt, checkPassword(passwordText())});
    });
    on<ValidateForm>([this](const ValidateForm &) {
        const QString email = emailText();
        const QString password = passwordText();
        // Both fields are checked before either result is tested, so that one attempt reports both
        // errors.
        auto emailError = checkEmail(email);
        auto passwordError = checkPassword(password);
        if (emailError || passwordError) {
            emitState(ValidationErrorState{std::move(emailError), std::move(passwordError)});
            return;
        }
        emitState(ValidationSuccess{});
        // The texts that were checked travel in the event, and login() sends those rather than
        // reading the fields again.
        add(LoginCredential{email, password});
    });
    on<LoginCredential>([this](const LoginCredential &e) { login(e); });
}

void LoginBloc::login(const LoginCredential &e)
{
    emitState(LoadingState{});
    LoginBody body{e.email, e.password, QStringLiteral("windows"),
                   deviceIdOr(*m_prefs, QStringLiteral("Not Detected"))};
    await(m_loginUser->call(std::move(body)),
          [this](const Result<LoginResponse> &result) { emitState(mapResult(result)); });
}

LoginState LoginBloc::mapResult(const Result<LoginResponse> &result)
{
    // A failure returns before m_firstUserId is touched, so the id from an earlier answer remains.
    if (!result.hasValue()) {
        const Failure failure = result.failureOrEscaped();
        switch (failure.kind()) {
        case Failure::Kind::Server:
        case Failure::Kind::Cache:
        case Failure::Kind::Internet:
            return ErrorState{failure.message()};
        default:
            return ErrorState{QStringLiteral("Unexpected error")};
        }
    }
    const LoginResponse &answer = result.value();
    const std::optional<UserModel> first = answer.firstUser();
    // The id is recorded even when the answer turns out to be a refusal; an answer without a user,
    // or with a user lacking an id, clears it.
    m_firstUserId = first ? first->id : std::nullopt;
    // Both a user id and an explicit success are required; a missing success flag counts as false.
    // An answer with success true but no user thus ends in ErrorState. A set id also proves that
    // first holds a value, which makes the dereference below valid.
    if (m_firstUserId && answer.success.value_or(false))
        return LoadedState{QStringLiteral("Login Successfully!"), *first};
    return ErrorState{signInDeclinedText(answer.message)};
}

QString LoginBloc::emailFieldError() const
{
    const auto *v = std::get_if<ValidationErrorState>(&state());
    return shownFieldError(emailSubject.hasValue(), checkEmail(emailText()), v ? v->emailError : std::nullopt);
}

QString LoginBloc::passwordFieldError() const
{
    const auto *v = std::get_if<ValidationErrorState>(&state());
    return shownFieldError(passwordSubject.hasValue(), checkPassword(passwordText()),
                           v ? v->passwordError : std::nullopt);
}

void LoginBloc::setEmail(const QString &text)
{
    emailSubject.add(text);
}

void LoginBloc::setPassword(const QString &text)
{
    passwordSubject.add(text);
}

QVariant LoginBloc::user() const
{
    // The variant holds a copy of the user, so it remains usable after the state changes.
    if (const auto *loaded = std::get_if<LoadedState>(&state()))
        return QVariant::fromValue(loaded->user);
    return {};
}

} // namespace zen::auth
