#include "zoom_class_bloc.h"

#include "core/log/log.h"

namespace zen::classroom {

using namespace zoom_class;

ZoomClassBloc::ZoomClassBloc(std::shared_ptr<GetZoomCredentials> get, QObject *parent)
    : BlocBase(parent), Bloc(ZoomClassInitial{}), m_get(std::move(get))
{
    on<ChangeLoading>([](const ChangeLoading &) {});
    on<LoadZoomCredentials>([this](const LoadZoomCredentials &) {
        emitState(Loading{});
        await(m_get->call(NoParams{}), [this](const Result<ZoomCredResponse> &r) { emitState(mapResult(r)); });
    });
}

zoom_class::ZoomClassState ZoomClassBloc::mapResult(const Result<ZoomCredResponse> &result)
{
    if (result.isFailure()) {
        const Failure &f = result.failure();
        const bool own = f.kind() == Failure::Kind::Server || f.kind() == Failure::Kind::Cache;
        return Error{own ? f.message() : UnexpectedText};
    }
    if (result.isEscaped()) // logged by the repository's rule
        return Error{UnexpectedText};
    const ZoomCredResponse &reply = result.value();
    if (!reply.data) {
        // A success must carry the credentials; without them there is nothing to keep.
        qCCritical(lcState) << "ZoomClassBloc: the credentials reply has no data";
        return Error{UnexpectedText};
    }
    m_credentials = reply.data;
    return CredentialsLoaded{reply};
}

} // namespace zen::classroom
