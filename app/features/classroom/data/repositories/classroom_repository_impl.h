/*
 * Implements the classroom operations by handing each request to the remote data source and
 * turning the reply into a Result. Lookups and the discount code go through successRule, the cart
 * and payment token through purchaseRule, and the payment report through reportRule. Which rule an
 * operation uses decides how its errors reach the caller.
 */
#pragma once
#include "features/classroom/data/datasources/classroom_remote_datasource.h"
#include "features/classroom/domain/repositories/classroom_repository.h"

#include <memory>

namespace zen::classroom {

class ClassroomRepositoryImpl : public ClassroomRepository {
public:
    explicit ClassroomRepositoryImpl(std::shared_ptr<ClassroomRemoteDataSource> remote);

    // Bodies arrive by value and are moved on, so the caller's object need not outlive the call.
    QCoro::Task<Result<ClassSeriesListResponse>> getClassSeriesList(ClassSeriesListBody body) override;
    QCoro::Task<Result<FreeCourceResponseModel>> getGroupList(FreeCourceRequestModel body) override;
    QCoro::Task<Result<TopicsResponseModel>> getUnitList(TopicsRequestModel body) override;
    QCoro::Task<Result<TopicbyUnitResponseModel>> getTopicList(TopicbyunitRequestModel body) override;
    QCoro::Task<Result<TopicsVidioResponseModel>> getTopicVideos(TopicsVidioRequestModel body) override;
    QCoro::Task<Result<StartSessionResponse>> startStudentSession(StartSessionBody body) override;
    QCoro::Task<Result<ZoomCredResponse>> getZoomCredentials() override;
    QCoro::Task<Result<AddToCartResponse>> addToCart(AddToCartBody body) override;
    QCoro::Task<Result<ApplyDiscountResponse>> applyDiscountCode(ApplyDiscountBody body) override;
    QCoro::Task<Result<GeneratePaymentTokenResponse>> generatePaymentToken(GeneratePaymentTokenBody body) override;
    QCoro::Task<Result<ComonResponse>> buyCourse(BuyCourseBody body) override;
    QCoro::Task<Result<BuyNowResponse>> buyCourseNow(BuyNowBody body) override;

private:
    // Must not be null: apart from buyCourseNow, the operations call through it unchecked.
    std::shared_ptr<ClassroomRemoteDataSource> m_remote;
};

} // namespace zen::classroom
