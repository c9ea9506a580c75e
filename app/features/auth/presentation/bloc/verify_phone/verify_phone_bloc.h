#pragma once
// The phone-code form's state holder: checks the code the service sent after a registration and
// confirms it, which signs the new student in.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_event.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::auth {

class VerifyPhoneBloc
    : public zen::BlocBase,
      public zen::Bloc<VerifyPhoneBloc, verify_phone::VerifyPhoneEvent, verify_phone::VerifyPhoneState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The signed-in user of a LoadedState (a QVariant holding a UserModel, for
    // NavigationBloc.loadProfileData); invalid in every other state.
    Q_PROPERTY(QVariant user READ user NOTIFY stateChanged)
    Q_PROPERTY(QString otpFieldError READ otpFieldError NOTIFY fieldErrorsChanged)

public:
    enum class Kind { InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess };
    Q_ENUM(Kind)

    explicit VerifyPhoneBloc(std::shared_ptr<VerifyUserOtp> verifyUserOtp, QObject *parent = nullptr);

    ReplaySubject<QString> otp;

    QVariant user() const;
    QString otpFieldError() const;

    Q_INVOKABLE void setOtp(const QString &text) { otp.add(text); }
    Q_INVOKABLE void validateForm(const QString &userId, const QString &code)
    {
        add(verify_phone::ValidateForm{userId, code});
    }

Q_SIGNALS:
    void fieldErrorsChanged();

private:
    QString otpText() const { return otp.valueOr(QString()); }
    void verify(const verify_phone::VerifyOtp &e);
    verify_phone::VerifyPhoneState mapResult(const Result<LoginResponse> &result) const;

    std::shared_ptr<VerifyUserOtp> m_verifyUserOtp;
    OneTimeAction m_confirmation;
};

} // namespace zen::auth
