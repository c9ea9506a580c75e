#include "home.repository.impl.h"

namespace zen::home {

namespace {

// "Success" true: the reply, whatever "Message" says. A declined dashboard whose "Message" is exactly
// "Session Expired" means the student was signed out elsewhere, which is no error worth logging;
// every other declined one is a ServerFailure.
Result<HomeResponse> dashboardRule(HomeResponse reply)
{
    if (reply.success.value_or(false))
        return reply;
    if (reply.message == QLatin1String("Session Expired"))
        return Failure(UnAuthorizedFailure(QStringLiteral("Session Expired")));
    throw ServerException(reply.message);
}

} // namespace

HomeRepositoryImpl::HomeRepositoryImpl(std::shared_ptr<HomeRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<HomeResponse>> HomeRepositoryImpl::getHomeData(HomeBody body)
{
    return guardedRequest<HomeResponse>(m_remote->getHomeData(std::move(body)), dashboardRule);
}

QCoro::Task<Result<MainCategoriesResponse>> HomeRepositoryImpl::getActiveMainCategories(MainCategoriesBody body)
{
    return successRule(m_remote->getActiveMainCategories(std::move(body)));
}

QCoro::Task<Result<SeriesDetailResponse>> HomeRepositoryImpl::getSeriesDetail(SeriesDetailBody body)
{
    return seriesDetailRule(m_remote->getSeriesDetail(std::move(body)));
}

QCoro::Task<Result<TestSeriesDetailResponse>> HomeRepositoryImpl::getTestSeriesDetail(SeriesDetailBody body)
{
    return seriesDetailRule(m_remote->getTestSeriesDetail(std::move(body)));
}

} // namespace zen::home
