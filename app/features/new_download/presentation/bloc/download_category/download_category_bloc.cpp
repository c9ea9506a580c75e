#include "download_category_bloc.h"

#include "features/new_download/presentation/bloc/alert_texts.h"

namespace zen::new_download {

using namespace categories;

DownloadCategoryBloc::DownloadCategoryBloc(std::shared_ptr<GetJobCategoryData> jobs,
                                           std::shared_ptr<GetExamCategoryData> exams,
                                           std::shared_ptr<GetInstituteCategoryData> institutes, QObject *parent)
    : BlocBase(parent),
      Bloc(DownloadCategoryInitial{}),
      m_jobs(std::move(jobs)),
      m_exams(std::move(exams)),
      m_institutes(std::move(institutes))
{
    on<LoadData>([this](const LoadData &e) { onLoad(e); });
}

void DownloadCategoryBloc::onLoad(const LoadData &event)
{
    emitState(Loading{});
    QCoro::Task<Result<AlertCategoryResponse>> request = [&] {
        switch (alertTypeOf(event.type)) {
        case AlertType::Job:
            return m_jobs->call(NoParams{});
        case AlertType::Exam:
            return m_exams->call(NoParams{});
        case AlertType::Institute:
            break;
        }
        return m_institutes->call(NoParams{});
    }();
    await(std::move(request), [this](const Result<AlertCategoryResponse> &result) {
        if (result.hasValue())
            emitState(Loaded{result.value()});
        else
            emitState(Error{alertFailureText(result, "DownloadCategoryBloc")});
    });
}

} // namespace zen::new_download
