#include "help_request_bloc.h"

namespace zen::others {

using namespace help;

HelpRequestBloc::HelpRequestBloc(std::shared_ptr<SendHelpRequest> send, QObject *parent)
    : BlocBase(parent), Bloc(HelpRequestInitial{}), m_send(std::move(send))
{
    on<SendHelpRequestEvent>([this](const SendHelpRequestEvent &e) {
        emitState(HelpRequestLoading{});
        await(m_send->call(e.body), [this](const Result<HelpResponseModel> &result) {
            if (!result.hasValue()) {
                emitState(HelpRequestFailure{failureText(result.failureOrEscaped())});
                return;
            }
            emitState(HelpRequestSuccess{result.value(), ++m_answers});
        });
    });
}

void HelpRequestBloc::submit(const QString &subject, const QString &name, const QString &contact, const QString &email,
                             const QString &message, const QString &address, const QString &centerId)
{
    add(SendHelpRequestEvent{HelpRequestModel{subject, name, contact, email, message, address, centerId}});
}

QString HelpRequestBloc::failureText(const Failure &failure)
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
        return QStringLiteral("Server Failure");
    case Failure::Kind::Internet:
        return QStringLiteral("No Internet Connection");
    default:
        return QStringLiteral("Unexpected Error");
    }
}

} // namespace zen::others
