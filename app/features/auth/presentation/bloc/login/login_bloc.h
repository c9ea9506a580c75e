#pragma once
// The login form's state holder: checks the e-mail and password, sends the login request with the
// platform word and the device identifier, and reports the answer.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/login/login_event.h"
#include "features/auth/presentation/bloc/login/login_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen {
class PreferencesStore;
}

namespace zen::auth {

class LoginBloc : public zen::BlocBase, public zen::Bloc<LoginBloc, LoginEvent, LoginState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The signed-in user of a LoadedState (a QVariant holding a UserModel, for
    // NavigationBloc.loadProfileData); invalid in every other state.
    Q_PROPERTY(QVariant user READ user NOTIFY stateChanged)
    Q_PROPERTY(QString emailFieldError READ emailFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordFieldError READ passwordFieldError NOTIFY fieldErrorsChanged)

public:
    enum class Kind { InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess };
    Q_ENUM(Kind)

    LoginBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<LoginUser> loginUser, QObject *parent = nullptr);

    ReplaySubject<QString> emailSubject;
    ReplaySubject<QString> passwordSubject;

    // The id of the first user of the latest answer; none when it had no user.
    const std::optional<QString> &firstUserId() const { return m_firstUserId; }

    QVariant user() const;
    // What each field shows: its own check once typed in, otherwise (or while that passes) the
    // error of the current ValidationErrorState.
    QString emailFieldError() const;
    QString passwordFieldError() const;

    Q_INVOKABLE void setEmail(const QString &text);
    Q_INVOKABLE void setPassword(const QString &text);
    Q_INVOKABLE void validateForm() { add(ValidateForm{}); }

Q_SIGNALS:
    void fieldErrorsChanged();

private:
    QString emailText() const { return emailSubject.valueOr(QString()); }
    QString passwordText() const { return passwordSubject.valueOr(QString()); }
    void login(const LoginCredential &e);
    LoginState mapResult(const Result<LoginResponse> &result);

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<LoginUser> m_loginUser;
    std::optional<QString> m_firstUserId;
};

} // namespace zen::auth
