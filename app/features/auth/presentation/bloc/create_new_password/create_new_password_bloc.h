/*
 * Declares the state holder QML binds to on the new-password screen. QML writes through the
 * setters, starts the work with validateForm and reads back the state and the two error
 * properties, which share one change signal. The typed texts stay in the subjects, so events need
 * not carry them for the checks.
 */
#pragma once
// The last step of the password recovery: checks the new password typed twice and stores it.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_event.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen {
// A forward declaration is enough because this header only names the type inside a shared_ptr.
class PreferencesStore;
}

namespace zen::auth {

class CreateNewPasswordBloc : public zen::BlocBase,
                              public zen::Bloc<CreateNewPasswordBloc, create_new_password::CreateNewPasswordEvent,
                                               create_new_password::CreateNewPasswordState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(QString passwordFieldError READ passwordFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString confirmPasswordFieldError READ confirmPasswordFieldError NOTIFY fieldErrorsChanged)

public:
    // Listed in the same order as the alternatives of CreateNewPasswordState, so that value and
    // variant index agree: ErrorState is 3 in both. Change the two together.
    enum class Kind { InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess };
    Q_ENUM(Kind)

    CreateNewPasswordBloc(std::shared_ptr<ChangeUserPassword> changeUserPassword,
                          std::shared_ptr<PreferencesStore> prefs, QObject *parent = nullptr);

    // hasValue() on a subject is what the error getters take as "the user has typed here"; until
    // then the text reads as empty.
    ReplaySubject<QString> password;
    ReplaySubject<QString> confirmPassword;

    // "Please enter password", "Password must be minimum 6 characters long" or none.
    static std::optional<QString> validatePassword(const QString &text);
    // "Please re-type password", "Password mismatched" (exact comparison) or none.
    static std::optional<QString> validateConfirmPassword(const QString &confirm, const QString &password);
    QString passwordFieldError() const;
    QString confirmPasswordFieldError() const;

    Q_INVOKABLE void setPassword(const QString &text) { password.add(text); }
    Q_INVOKABLE void setConfirmPassword(const QString &text) { confirmPassword.add(text); }
    // The address is not a field of this form. The caller supplies it, and it travels through
    // ValidateForm and CreateNewPassword into the request.
    Q_INVOKABLE void validateForm(const QString &email) { add(create_new_password::ValidateForm{email}); }

Q_SIGNALS:
    void fieldErrorsChanged();

private:
    QString passwordText() const { return password.valueOr(QString()); }
    QString confirmText() const { return confirmPassword.valueOr(QString()); }
    void create(const create_new_password::CreateNewPassword &e);

    std::shared_ptr<ChangeUserPassword> m_changeUserPassword;
    std::shared_ptr<PreferencesStore> m_prefs;
    // The press handler, sendOnce and holdBusy must all be given this same object, since it is
    // what ties the three to one action.
    OneTimeAction m_newPassword;
};

} // namespace zen::auth
