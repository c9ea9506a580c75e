#include "newdownload_repository_impl.h"

#include "core/network/repository_rule.h"

namespace zen::new_download {

namespace {

// The plain rule without its failure line: a refusal is a ServerFailure and nothing else is logged
// here. An escaped error is still logged once at error level on its way out (the house rule for
// every error a screen only names).
template <typename T>
QCoro::Task<Result<T>> alertRule(QCoro::Task<T> request)
{
    return successRule(std::move(request), /*logFailures=*/false);
}

} // namespace

NewDownloadRepositoryImpl::NewDownloadRepositoryImpl(std::shared_ptr<NewDownloadRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<NewdownloadResponsemodel>> NewDownloadRepositoryImpl::getDownloadData()
{
    return alertRule(m_remote->getDownloadData());
}

QCoro::Task<Result<AlertCategoryResponse>> NewDownloadRepositoryImpl::getJobCategory()
{
    return alertRule(m_remote->getJobCategory());
}

QCoro::Task<Result<AlertCategoryResponse>> NewDownloadRepositoryImpl::getExamCategory()
{
    return alertRule(m_remote->getExamCategory());
}

QCoro::Task<Result<AlertCategoryResponse>> NewDownloadRepositoryImpl::getInstituteCategory()
{
    return alertRule(m_remote->getInstituteCategory());
}

QCoro::Task<Result<AlertDetailResponse>> NewDownloadRepositoryImpl::getJobs(AlertDetailBody body)
{
    return alertRule(m_remote->getJobs(std::move(body)));
}

QCoro::Task<Result<AlertDetailResponse>> NewDownloadRepositoryImpl::getExams(AlertDetailBody body)
{
    return alertRule(m_remote->getExams(std::move(body)));
}

QCoro::Task<Result<AlertDetailResponse>> NewDownloadRepositoryImpl::getInstitutes(AlertDetailBody body)
{
    return alertRule(m_remote->getInstitutes(std::move(body)));
}

} // namespace zen::new_download
