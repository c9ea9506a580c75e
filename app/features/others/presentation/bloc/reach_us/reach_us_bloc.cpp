/*
 * Loads the centre list on request, going from loading to either the list or a fixed error text.
 * Requests are numbered, so when loads overlap only the newest one's answer changes the state.
 */
#include "reach_us_bloc.h"

namespace zen::others {

ReachUsBloc::ReachUsBloc(std::shared_ptr<GetRechesData> get, QObject *parent)
    : BlocBase(parent), Bloc(reach_us::ReachUsInitial{}), m_get(std::move(get))
{
    on<reach_us::GetReachUsDataEvent>([this](const reach_us::GetReachUsDataEvent &) {
        emitState(reach_us::ReachUsLoading{});
        const quint64 request = ++m_request;
        await(m_get->call(NoParams{}), [this, request](const Result<CenterModel> &result) {
            // With two loads under way, the first holds 1 against a counter of 2 and is dropped,
            // even if it arrives last.
            if (request != m_request)
                return;
            if (result.hasValue()) {
                emitState(reach_us::ReachUsLoaded{result.value()});
                return;
            }
            // The failure's own message is not shown; its kind alone picks the text.
            switch (result.failureOrEscaped().kind()) {
            case Failure::Kind::Server:
                emitState(reach_us::ReachUsError{QStringLiteral("Server Failure")});
                break;
            case Failure::Kind::Internet:
                emitState(reach_us::ReachUsError{QStringLiteral("Internet Connection Failure")});
                break;
            default:
                emitState(reach_us::ReachUsError{QStringLiteral("Unexpected Error")});
                break;
            }
        });
    });
}

} // namespace zen::others
