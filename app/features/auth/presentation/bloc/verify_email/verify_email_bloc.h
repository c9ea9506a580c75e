/*
 * Takes the code field's text from QML through setOtp, starts the check through validateForm and
 * reports back through states and otpFieldError. The typed text lives in a replaying subject,
 * apart from the state, so it survives state changes.
 */
#pragma once
// The second step of the password recovery: checks the code that the service sent by e-mail.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_event.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::auth {

// BlocBase has to stay the first base, since moc expects the QObject side of a class with several
// bases to come first.
class VerifyEmailBloc
    : public zen::BlocBase,
      public zen::Bloc<VerifyEmailBloc, verify_email::VerifyEmailEvent, verify_email::VerifyEmailState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(QString otpFieldError READ otpFieldError NOTIFY fieldErrorsChanged)

public:
    enum class Kind { InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess };
    Q_ENUM(Kind)

    explicit VerifyEmailBloc(std::shared_ptr<VerifyForgetUserPassword> verifyForgetUserPassword,
                             QObject *parent = nullptr);

    // Empty until the first setOtp; hasValue then tells an untouched field from one that was
    // cleared.
    ReplaySubject<QString> otp;

    // "Please enter code", "Code must be minimum 6 digit long" or none.
    static std::optional<QString> validateOtp(const QString &text);
    QString otpFieldError() const;

    Q_INVOKABLE void setOtp(const QString &text) { otp.add(text); }
    // The holder keeps no address of its own, so the caller passes it with each press and the
    // events carry it on to the request.
    Q_INVOKABLE void validateForm(const QString &email, const QString &code)
    {
        add(verify_email::ValidateForm{email, code});
    }

Q_SIGNALS:
    void fieldErrorsChanged();

private:
    QString otpText() const { return otp.valueOr(QString()); }
    void verify(const verify_email::VerifyOtp &e);

    std::shared_ptr<VerifyForgetUserPassword> m_verifyForgetUserPassword;
    OneTimeAction m_verification;
};

} // namespace zen::auth
