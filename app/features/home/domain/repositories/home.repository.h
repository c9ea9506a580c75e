#pragma once
// The home repository: the dashboard, the main categories and the series-detail lookups as a
// failure or a value.
#include "core/usecases/result.h"
#include "features/home/data/models/home.response.h"
#include "features/home/data/models/home_bodies.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/data/models/series_detail.response.h"

#include <QCoroTask>

namespace zen::home {

class HomeRepository {
public:
    virtual ~HomeRepository() = default;
    // "Success" true: the reply. Not true with the "Message" "Session Expired" (exactly): an
    // UnAuthorizedFailure. Otherwise a ServerFailure with "Message" (or "Server Failure").
    virtual QCoro::Task<Result<HomeResponse>> getHomeData(HomeBody body) = 0;
    // "Success" true: the reply; otherwise a ServerFailure with "Message" (or "Server Failure").
    virtual QCoro::Task<Result<MainCategoriesResponse>> getActiveMainCategories(MainCategoriesBody body) = 0;
    // The series-detail lookups: "status" true gives the reply; false or absent is a ServerFailure
    // with "message" (or "Server Failure"), as is a status other than 200; every other error escapes.
    virtual QCoro::Task<Result<SeriesDetailResponse>> getSeriesDetail(SeriesDetailBody body) = 0;
    virtual QCoro::Task<Result<TestSeriesDetailResponse>> getTestSeriesDetail(SeriesDetailBody body) = 0;
};

} // namespace zen::home
