/*
 * Sends the home requests as form posts and decodes each answer into its record. The dashboard and
 * main categories have their own coroutines, while both series lookups share one template.
 */
#include "home_remote_datasource.h"

namespace zen::home {

HomeRemoteDataSourceImpl::HomeRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<HomeResponse> HomeRemoteDataSourceImpl::getHomeData(HomeBody body)
{
    qCDebug(lcNetwork).noquote() << "Dashboard request";
    co_return HomeResponse::fromJson(co_await postForm(*m_http, QStringLiteral("dashboard"), body.toJson()));
}

QCoro::Task<MainCategoriesResponse> HomeRemoteDataSourceImpl::getActiveMainCategories(MainCategoriesBody body)
{
    co_return MainCategoriesResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("getactivemaincategories"), body.toJson()));
}

QCoro::Task<SeriesDetailResponse> HomeRemoteDataSourceImpl::getSeriesDetail(SeriesDetailBody body)
{
    // The template argument picks the record read from the reply; the endpoint and the form stay
    // the same. Moving the body hands it to the coroutine, which keeps it while the request runs.
    return seriesDetail<classroom::ClassSeries>(std::move(body));
}

QCoro::Task<TestSeriesDetailResponse> HomeRemoteDataSourceImpl::getTestSeriesDetail(SeriesDetailBody body)
{
    return seriesDetail<series::SeriesContentData>(std::move(body));
}

} // namespace zen::home
