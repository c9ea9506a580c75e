/*
 * Answers LoadZoomCredentials with Loading at once, then with the state mapResult() makes of the
 * reply: CredentialsLoaded or Error. ChangeLoading has an empty handler and emits nothing.
 */
#include "zoom_class_bloc.h"

#include "core/log/log.h"

namespace zen::classroom {

ZoomClassBloc::ZoomClassBloc(std::shared_ptr<GetZoomCredentials> get, QObject *parent)
    : BlocBase(parent), Bloc(zoom_class::ZoomClassInitial{}), m_get(std::move(get))
{
    on<zoom_class::ChangeLoading>([](const zoom_class::ChangeLoading &) {});
    on<zoom_class::LoadZoomCredentials>([this](const zoom_class::LoadZoomCredentials &) {
        emitState(zoom_class::Loading{});
        await(m_get->call(NoParams{}), [this](const Result<ZoomCredResponse> &r) { emitState(mapResult(r)); });
    });
}

zoom_class::ZoomClassState ZoomClassBloc::mapResult(const Result<ZoomCredResponse> &result)
{
    // Failures and escaped errors are ruled out first, because value() is read only for a success.
    if (result.isFailure()) {
        const Failure &f = result.failure();
        // Only Server and Cache failures show their own message; other kinds show UnexpectedText.
        const bool own = f.kind() == Failure::Kind::Server || f.kind() == Failure::Kind::Cache;
        return zoom_class::Error{own ? f.message() : UnexpectedText};
    }
    if (result.isEscaped()) // logged by the repository's rule
        return zoom_class::Error{UnexpectedText};
    const ZoomCredResponse &reply = result.value();
    if (!reply.data) {
        // A success must carry the credentials; without them there is nothing to keep.
        qCCritical(lcState) << "ZoomClassBloc: the credentials reply has no data";
        return zoom_class::Error{UnexpectedText};
    }
    // Stored before the state is emitted, so a listener to CredentialsLoaded can already read
    // credentials(). The error paths return earlier and leave previously loaded credentials in
    // place.
    m_credentials = reply.data;
    return zoom_class::CredentialsLoaded{reply};
}

} // namespace zen::classroom
