/*
 * Turns a load event into Loading, then into exactly one of Loaded or Error once the use case
 * answers.
 */
#include "free_download_bloc.h"

namespace zen::free_download {

FreeDownloadBloc::FreeDownloadBloc(std::shared_ptr<GetDownloadCategoryData> getCategories, QObject *parent)
    : BlocBase(parent), Bloc(categories::FreeDownloadInitial{}), m_getCategories(std::move(getCategories))
{
    on<categories::LoadFreeDownloadData>([this](const categories::LoadFreeDownloadData &) { onLoad(); });
}

void FreeDownloadBloc::onLoad()
{
    // Emitted before the request starts, so the wait is visible; the callback below replaces it on
    // both outcomes.
    emitState(categories::Loading{});
    await(m_getCategories->call(NoParams{}), [this](const Result<DownloadCategoryResponse> &result) {
        if (result.hasValue())
            emitState(categories::Loaded{result.value()});
        else
            emitState(categories::Error{downloadFailureText(result)});
    });
}

} // namespace zen::free_download
