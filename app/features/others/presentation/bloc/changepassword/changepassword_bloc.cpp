#include "changepassword_bloc.h"

#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::others {

ChangepasswordBloc::ChangepasswordBloc(std::shared_ptr<SendUpdatepasswordRequest> send,
                                       std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent),
      Bloc(changepassword::ChangepasswordInitial{}),
      m_send(std::move(send)),
      m_prefs(std::move(prefs))
{
    onPress<changepassword::ChangePasswordRequested>(
        m_change, [this](const changepassword::ChangePasswordRequested &e) { onChangePasswordRequested(e); });
}

void ChangepasswordBloc::requestChange(const QString &oldPassword, const QString &newPassword,
                                       const QString &confirmPassword)
{
    add(changepassword::ChangePasswordRequested{oldPassword, newPassword, confirmPassword,
                                                auth::cachedUserIdOrZero(*m_prefs)});
}

void ChangepasswordBloc::onChangePasswordRequested(const changepassword::ChangePasswordRequested &e)
{
    emitState(changepassword::ChangepasswordLoading{});
    sendOnce(
        m_change,
        [&] {
            return m_send->call(UpdatepasswordRequestModel{e.oldPassword, e.newPassword, e.confirmPassword, e.userId});
        },
        [this](const Result<UpdatepasswordResponseModel> &result) {
            if (!result.hasValue()) {
                // A refusal reads the service's message ("Server Failure" without one); an escaped
                // error its fixed text ("No Internet Connection", "Unexpected error").
                emitState(changepassword::ChangepasswordFailure{result.failureOrEscaped().message()});
                return;
            }
            // The form stays: its message shows, and a press from the step after it sends anew.
            holdBusy(m_change, ScreenStepMs);
            emitState(changepassword::ChangepasswordSuccess{
                result.value().message.value_or(QStringLiteral("Password changed successfully"))});
        });
}

} // namespace zen::others
