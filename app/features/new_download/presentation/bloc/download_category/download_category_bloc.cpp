/*
 * Loads the categories of one alert type. The type text in the event selects one of three use
 * cases, and the state goes from Loading to Loaded or Error when that request ends.
 */
#include "download_category_bloc.h"

#include "features/new_download/presentation/bloc/alert_texts.h"

namespace zen::new_download {

DownloadCategoryBloc::DownloadCategoryBloc(std::shared_ptr<GetJobCategoryData> jobs,
                                           std::shared_ptr<GetExamCategoryData> exams,
                                           std::shared_ptr<GetInstituteCategoryData> institutes, QObject *parent)
    : BlocBase(parent),
      Bloc(categories::DownloadCategoryInitial{}),
      m_jobs(std::move(jobs)),
      m_exams(std::move(exams)),
      m_institutes(std::move(institutes))
{
    on<categories::LoadData>([this](const categories::LoadData &e) { onLoad(e); });
}

void DownloadCategoryBloc::onLoad(const categories::LoadData &event)
{
    emitState(categories::Loading{});
    // The lambda is called on the spot, so its reference to the event does not outlive the
    // handler. "exam" returns the m_exams request, while an unknown text such as "news" leaves the
    // switch and gets the institutes.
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
        // alertFailureText reads the escaped error whenever the result is not a failure, so it
        // must be called only for a result without a value.
        if (result.hasValue())
            emitState(categories::Loaded{result.value()});
        else
            emitState(categories::Error{alertFailureText(result, "DownloadCategoryBloc")});
    });
}

} // namespace zen::new_download
