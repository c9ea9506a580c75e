#pragma once
// The home repository: the dashboard and the main categories as a failure or a value.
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
};

} // namespace zen::home
