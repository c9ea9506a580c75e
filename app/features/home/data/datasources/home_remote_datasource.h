#pragma once
// The home endpoints of the service: the dashboard, the main categories and the series-detail
// lookups, all form POSTs through the core request path.
#include "core/log/log.h"
#include "core/network/api_request.h"
#include "core/network/http_client.h"
#include "features/home/data/models/home.response.h"
#include "features/home/data/models/home_bodies.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/data/models/series_detail.response.h"

#include <QCoroTask>
#include <memory>

namespace zen::home {

// Each operation gives the decoded record or throws (ServerException for a status other than 200,
// NetworkException, JsonDecodeError, JsonTypeError).
class HomeRemoteDataSource {
public:
    virtual ~HomeRemoteDataSource() = default;
    virtual QCoro::Task<HomeResponse> getHomeData(HomeBody body) = 0;
    virtual QCoro::Task<MainCategoriesResponse> getActiveMainCategories(MainCategoriesBody body) = 0;
    // "study_type_details" read as a class series / as a test series.
    virtual QCoro::Task<SeriesDetailResponse> getSeriesDetail(SeriesDetailBody body) = 0;
    virtual QCoro::Task<TestSeriesDetailResponse> getTestSeriesDetail(SeriesDetailBody body) = 0;
};

class HomeRemoteDataSourceImpl : public HomeRemoteDataSource {
public:
    explicit HomeRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<HomeResponse> getHomeData(HomeBody body) override;
    QCoro::Task<MainCategoriesResponse> getActiveMainCategories(MainCategoriesBody body) override;
    QCoro::Task<SeriesDetailResponse> getSeriesDetail(SeriesDetailBody body) override;
    QCoro::Task<TestSeriesDetailResponse> getTestSeriesDetail(SeriesDetailBody body) override;

    // "study_type_details" read with Element's reader: the one request of every series-detail
    // lookup, which differ only in the record they read from "data".
    template <typename Element>
    QCoro::Task<SeriesDetailEnvelope<Element>> seriesDetail(SeriesDetailBody body)
    {
        qCDebug(lcNetwork).noquote() << "Series detail request:" << body.studyType;
        co_return SeriesDetailEnvelope<Element>::fromJson(
            co_await postForm(*m_http, QStringLiteral("study_type_details"), body.toJson()));
    }

private:
    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::home
