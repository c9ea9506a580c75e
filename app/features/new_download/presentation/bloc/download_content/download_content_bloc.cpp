/*
 * Loads the alerts of one category and hands single alerts on to the detail route. The constructor
 * binds the LoadData event to onLoad, which emits Loading, picks a use case by alert type and
 * later emits Loaded or Error from the result. alert reads back from the current state, so it has
 * something to give only while that state is Loaded.
 */
#include "download_content_bloc.h"

#include "features/new_download/presentation/bloc/alert_texts.h"

namespace zen::new_download {

DownloadContentBloc::DownloadContentBloc(std::shared_ptr<GetJobsData> jobs, std::shared_ptr<GetExamsData> exams,
                                         std::shared_ptr<GetInstitutesData> institutes, QObject *parent)
    : BlocBase(parent),
      Bloc(alerts::DownloadContentInitial{}),
      m_jobs(std::move(jobs)),
      m_exams(std::move(exams)),
      m_institutes(std::move(institutes))
{
    on<alerts::LoadData>([this](const alerts::LoadData &e) { onLoad(e); });
}

void DownloadContentBloc::onLoad(const alerts::LoadData &event)
{
    emitState(alerts::Loading{});
    AlertDetailBody body{event.id};
    // The lambda is called on the spot so that each case can return its own task. Institute breaks
    // out of the switch to the shared return below it, which also serves a value outside the
    // listed cases.
    QCoro::Task<Result<AlertDetailResponse>> request = [&] {
        switch (alertTypeOf(event.type)) {
        case AlertType::Job:
            return m_jobs->call(body);
        case AlertType::Exam:
            return m_exams->call(body);
        case AlertType::Institute:
            break;
        }
        return m_institutes->call(body);
    }();
    await(std::move(request), [this](const Result<AlertDetailResponse> &result) {
        if (result.hasValue())
            emitState(alerts::Loaded{result.value()});
        else
            emitState(alerts::Error{alertFailureText(result, "DownloadContentBloc")});
    });
}

QVariant DownloadContentBloc::alert(int index) const
{
    const auto *loaded = std::get_if<alerts::Loaded>(&state());
    // A state other than Loaded, or a reply without a list, becomes an empty list, so the range
    // check below covers those cases too.
    const QList<AlertDetail> list =
        loaded ? loaded->response.data.value_or(QList<AlertDetail>()) : QList<AlertDetail>();
    // With 3 alerts the indexes 0 to 2 pass; -1 and 3 give an invalid QVariant.
    if (index < 0 || index >= list.size())
        return {};
    return QVariant::fromValue(alerts::newDownLoadDataOf(list.at(index)));
}

} // namespace zen::new_download
