#pragma once
#include "core/network/repository_rule.h"
#include "features/home/data/datasources/home_remote_datasource.h"
#include "features/home/domain/repositories/home.repository.h"

#include <memory>

namespace zen::home {

class HomeRepositoryImpl : public HomeRepository {
public:
    explicit HomeRepositoryImpl(std::shared_ptr<HomeRemoteDataSource> remote);

    QCoro::Task<Result<HomeResponse>> getHomeData(HomeBody body) override;
    QCoro::Task<Result<MainCategoriesResponse>> getActiveMainCategories(MainCategoriesBody body) override;
    QCoro::Task<Result<SeriesDetailResponse>> getSeriesDetail(SeriesDetailBody body) override;
    QCoro::Task<Result<TestSeriesDetailResponse>> getTestSeriesDetail(SeriesDetailBody body) override;

    // The rule of every series-detail lookup: "status" true gives the reply; false or absent is a
    // ServerFailure with "message" (or "Server Failure"), logged. A status other than 200 is a
    // ServerFailure too; every other error escapes.
    template <typename Element>
    static QCoro::Task<Result<SeriesDetailEnvelope<Element>>>
    seriesDetailRule(QCoro::Task<SeriesDetailEnvelope<Element>> request)
    {
        using Reply = SeriesDetailEnvelope<Element>;
        return guardedRequest<Reply>(std::move(request), [](Reply reply) {
            if (reply.status.value_or(false))
                return reply;
            throw ServerException(reply.message);
        });
    }

private:
    std::shared_ptr<HomeRemoteDataSource> m_remote;
};

} // namespace zen::home
