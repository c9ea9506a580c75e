#include "reach_us_bloc.h"

namespace zen::others {

using namespace reach_us;

ReachUsBloc::ReachUsBloc(std::shared_ptr<GetRechesData> get, QObject *parent)
    : BlocBase(parent), Bloc(ReachUsInitial{}), m_get(std::move(get))
{
    on<GetReachUsDataEvent>([this](const GetReachUsDataEvent &) {
        emitState(ReachUsLoading{});
        const quint64 request = ++m_request;
        await(m_get->call(NoParams{}), [this, request](const Result<CenterModel> &result) {
            if (request != m_request)
                return;
            if (result.hasValue()) {
                emitState(ReachUsLoaded{result.value()});
                return;
            }
            switch (result.failureOrEscaped().kind()) {
            case Failure::Kind::Server:
                emitState(ReachUsError{QStringLiteral("Server Failure")});
                break;
            case Failure::Kind::Internet:
                emitState(ReachUsError{QStringLiteral("Internet Connection Failure")});
                break;
            default:
                emitState(ReachUsError{QStringLiteral("Unexpected Error")});
                break;
            }
        });
    });
}

} // namespace zen::others
