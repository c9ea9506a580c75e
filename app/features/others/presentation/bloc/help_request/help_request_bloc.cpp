/*
 * Sends the enquiry form and turns the outcome into a state: a press emits Loading, then one
 * request ends in success or failure. The m_sending action ties the press, the request and the
 * hold after a success together.
 */
#include "help_request_bloc.h"

namespace zen::others {

HelpRequestBloc::HelpRequestBloc(std::shared_ptr<SendHelpRequest> send, QObject *parent)
    : BlocBase(parent), Bloc(help::HelpRequestInitial{}), m_send(std::move(send))
{
    onPress<help::SendHelpRequestEvent>(m_sending, [this](const help::SendHelpRequestEvent &e) {
        emitState(help::HelpRequestLoading{});
        sendOnce(
            m_sending, [&] { return m_send->call(e.body); },
            [this](const Result<HelpResponseModel> &result) {
                if (!result.hasValue()) {
                    emitState(help::HelpRequestFailure{failureText(result.failureOrEscaped())});
                    return;
                }
                // The form stays: its message shows, and a press from the step after it sends anew.
                holdBusy(m_sending, ScreenStepMs);
                // The counter rises before it is stored, so two identical replies still carry
                // different numbers.
                emitState(help::HelpRequestSuccess{result.value(), ++m_answers});
            });
    });
}

void HelpRequestBloc::submit(const QString &subject, const QString &name, const QString &contact, const QString &email,
                             const QString &message, const QString &address, const QString &centerId)
{
    // The model is filled by position with seven texts of one type, so a swapped pair would still
    // compile; keep the order of HelpRequestModel's fields. An empty text is sent as a present
    // empty value, not as an absent one.
    add(help::SendHelpRequestEvent{HelpRequestModel{subject, name, contact, email, message, address, centerId}});
}

// Chooses by kind alone and drops the failure's own message: a refusal with the message "Name
// missing" still shows "Server Failure". Kinds without a case of their own share the last text.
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
