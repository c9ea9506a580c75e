#pragma once
// The change-of-password screen's state holder: sends the three texts as typed (the service checks
// them) and turns the answer into the message the student reads.
#include "core/bloc/bloc.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "features/others/presentation/bloc/changepassword/changepassword_event.h"
#include "features/others/presentation/bloc/changepassword/changepassword_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen {
class PreferencesStore;
}

namespace zen::others {

class ChangepasswordBloc
    : public zen::BlocBase,
      public zen::Bloc<ChangepasswordBloc, changepassword::ChangepasswordEvent, changepassword::ChangepasswordState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { ChangepasswordInitial, ChangepasswordLoading, ChangepasswordSuccess, ChangepasswordFailure };
    Q_ENUM(Kind)

    ChangepasswordBloc(std::shared_ptr<SendUpdatepasswordRequest> send, std::shared_ptr<PreferencesStore> prefs,
                       QObject *parent = nullptr);

    // "Update": the three texts unchanged and the cached user's id at this moment ("0" for nobody).
    Q_INVOKABLE void requestChange(const QString &oldPassword, const QString &newPassword,
                                   const QString &confirmPassword);

private:
    void onChangePasswordRequested(const changepassword::ChangePasswordRequested &e);

    std::shared_ptr<SendUpdatepasswordRequest> m_send;
    std::shared_ptr<PreferencesStore> m_prefs;
    OneTimeAction m_change;
};

} // namespace zen::others
