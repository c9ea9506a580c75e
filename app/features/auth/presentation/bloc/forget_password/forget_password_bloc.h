#pragma once
// The first step of the password recovery: checks the registered e-mail address and asks the
// service to send a confirmation code to it.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_event.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen {
class PreferencesStore;
}

namespace zen::auth {

class ForgetPasswordBloc
    : public zen::BlocBase,
      public zen::Bloc<ForgetPasswordBloc, forget_password::ForgetPasswordEvent, forget_password::ForgetPasswordState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(QString emailFieldError READ emailFieldError NOTIFY fieldErrorsChanged)

public:
    enum class Kind { InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess };
    Q_ENUM(Kind)

    ForgetPasswordBloc(std::shared_ptr<ForgetUserPassword> forgetUserPassword, std::shared_ptr<PreferencesStore> prefs,
                       QObject *parent = nullptr);

    ReplaySubject<QString> email;

    // "Please enter email", "Please enter valid email address" or none.
    static std::optional<QString> validateEmail(const QString &text);
    QString emailFieldError() const;

    Q_INVOKABLE void setEmail(const QString &text) { email.add(text); }
    Q_INVOKABLE void validateForm() { add(forget_password::ValidateForm{}); }

Q_SIGNALS:
    void fieldErrorsChanged();

private:
    QString emailText() const { return email.valueOr(QString()); }
    void verifyUser();

    std::shared_ptr<ForgetUserPassword> m_forgetUserPassword;
    std::shared_ptr<PreferencesStore> m_prefs;
    OneTimeAction m_sendCode;
};

} // namespace zen::auth
