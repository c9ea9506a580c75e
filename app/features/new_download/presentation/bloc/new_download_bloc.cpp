/*
 * Fetches the latest alerts and publishes them as states, letting the newest fetch win. Every
 * fetch takes a number from m_generation, and its reply is shown only if that number is still the
 * current one. alert then serves single entries from the loaded state.
 */
#include "new_download_bloc.h"

#include "features/new_download/presentation/bloc/alert_texts.h"

namespace zen::new_download {

NewDownloadBloc::NewDownloadBloc(std::shared_ptr<GetNewDownloadData> getLatest, QObject *parent)
    : BlocBase(parent), Bloc(latest::NewDownloadInitial{}), m_getLatest(std::move(getLatest))
{
    on<latest::FetchDownloadDataEvent>([this](const latest::FetchDownloadDataEvent &) { onFetch(); });
}

void NewDownloadBloc::onFetch()
{
    // Taken before the call starts and captured by value below. If fetches 1 and 2 overlap, reply
    // 1 finds m_generation at 2 and is dropped, whichever arrives first; reply 2 matches and is
    // emitted.
    const quint64 generation = ++m_generation;
    emitState(latest::NewDownloadLoading{});
    await(m_getLatest->call(NoParams{}), [this, generation](const Result<NewdownloadResponsemodel> &result) {
        if (generation != m_generation)
            return; // a newer fetch is running or done: its reply is the one to show
        if (result.hasValue())
            emitState(latest::NewDownloadLoaded{result.value().data.value_or(QList<NewDownLoadData>())});
        else
            emitState(latest::NewDownloadError{alertFailureText(result, "NewDownloadBloc")});
    });
}

QVariant NewDownloadBloc::alert(int index) const
{
    // Null unless the current state is NewDownloadLoaded, so the pointer test must come before the
    // size is read.
    const auto *loaded = std::get_if<latest::NewDownloadLoaded>(&state());
    if (!loaded || index < 0 || index >= loaded->alerts.size())
        return {};
    return QVariant::fromValue(loaded->alerts.at(index));
}

} // namespace zen::new_download
