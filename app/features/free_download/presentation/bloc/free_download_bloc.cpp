#include "free_download_bloc.h"

namespace zen::free_download {

using namespace categories;

FreeDownloadBloc::FreeDownloadBloc(std::shared_ptr<GetDownloadCategoryData> getCategories, QObject *parent)
    : BlocBase(parent), Bloc(FreeDownloadInitial{}), m_getCategories(std::move(getCategories))
{
    on<LoadFreeDownloadData>([this](const LoadFreeDownloadData &) { onLoad(); });
}

void FreeDownloadBloc::onLoad()
{
    emitState(Loading{});
    await(m_getCategories->call(NoParams{}), [this](const Result<DownloadCategoryResponse> &result) {
        if (result.hasValue())
            emitState(Loaded{result.value()});
        else
            emitState(Error{downloadFailureText(result)});
    });
}

} // namespace zen::free_download
