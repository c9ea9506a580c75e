#pragma once
// The state holder of the help form and of the centre enquiry: sends the form as typed and turns the
// answer into a snack-bar text. "Submit" sends one request at a time (a press while one is in flight
// sends nothing), and each answer shows.
#include "core/bloc/bloc.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "features/others/presentation/bloc/help_request/help_request_event.h"
#include "features/others/presentation/bloc/help_request/help_request_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::others {

class HelpRequestBloc : public zen::BlocBase,
                        public zen::Bloc<HelpRequestBloc, help::HelpRequestEvent, help::HelpRequestState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { HelpRequestInitial, HelpRequestLoading, HelpRequestSuccess, HelpRequestFailure };
    Q_ENUM(Kind)

    explicit HelpRequestBloc(std::shared_ptr<SendHelpRequest> send, QObject *parent = nullptr);

    // "Submit": the seven texts as given, nothing checked.
    Q_INVOKABLE void submit(const QString &subject, const QString &name, const QString &contact, const QString &email,
                            const QString &message, const QString &address, const QString &centerId);

    // The fixed text of a failure's kind.
    static QString failureText(const Failure &failure);

private:
    std::shared_ptr<SendHelpRequest> m_send;
    quint64 m_answers = 0;
    OneTimeAction m_sending;
};

} // namespace zen::others
