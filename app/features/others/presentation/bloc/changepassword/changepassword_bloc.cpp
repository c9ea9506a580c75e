#include "changepassword_bloc.h"

#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::others {

using namespace changepassword;

ChangepasswordBloc::ChangepasswordBloc(std::shared_ptr<SendUpdatepasswordRequest> send,
                                       std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent), Bloc(ChangepasswordInitial{}), m_send(std::move(send)), m_prefs(std::move(prefs))
{
    on<ChangePasswordRequested>([this](const ChangePasswordRequested &e) { onChangePasswordRequested(e); });
}

void ChangepasswordBloc::requestChange(const QString &oldPassword, const QString &newPassword,
                                       const QString &confirmPassword)
{
    add(ChangePasswordRequested{oldPassword, newPassword, confirmPassword, auth::cachedUserIdOrZero(*m_prefs)});
}

void ChangepasswordBloc::onChangePasswordRequested(const ChangePasswordRequested &e)
{
    emitState(ChangepasswordLoading{});
    const quint64 request = ++m_request;
    await(m_send->call(UpdatepasswordRequestModel{e.oldPassword, e.newPassword, e.confirmPassword, e.userId}),
          [this, request](const Result<UpdatepasswordResponseModel> &result) {
              if (request != m_request)
                  return;
              if (!result.hasValue()) {
                  // A refusal reads the service's message ("Server Failure" without one); an escaped
                  // error its fixed text ("No Internet Connection", "Unexpected error").
                  emitState(ChangepasswordFailure{result.failureOrEscaped().message()});
                  return;
              }
              emitState(ChangepasswordSuccess{
                  result.value().message.value_or(QStringLiteral("Password changed successfully"))});
          });
}

} // namespace zen::others
