#pragma once
// The classroom repository: each operation gives the reply when its "Success" is true, else a
// failure.
#include "core/network/comon_response.model.h"
#include "core/usecases/result.h"
#include "features/classroom/data/models/class_series_list.body.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/data/models/content_tree.model.h"
#include "features/classroom/data/models/purchase.body.h"
#include "features/classroom/data/models/purchase.response.h"
#include "features/classroom/data/models/start_session.model.h"
#include "features/classroom/data/models/zoom_cred.model.h"

#include <QCoroTask>

namespace zen::classroom {

class ClassroomRepository {
public:
    virtual ~ClassroomRepository() = default;
    virtual QCoro::Task<Result<ClassSeriesListResponse>> getClassSeriesList(ClassSeriesListBody body) = 0;
    virtual QCoro::Task<Result<FreeCourceResponseModel>> getGroupList(FreeCourceRequestModel body) = 0;
    virtual QCoro::Task<Result<TopicsResponseModel>> getUnitList(TopicsRequestModel body) = 0;
    virtual QCoro::Task<Result<TopicbyUnitResponseModel>> getTopicList(TopicbyunitRequestModel body) = 0;
    virtual QCoro::Task<Result<TopicsVidioResponseModel>> getTopicVideos(TopicsVidioRequestModel body) = 0;
    virtual QCoro::Task<Result<StartSessionResponse>> startStudentSession(StartSessionBody body) = 0;
    virtual QCoro::Task<Result<ZoomCredResponse>> getZoomCredentials() = 0;
    // The three purchase operations never let an error escape: a lost connection or an unreadable
    // reply is logged and becomes a ServerFailure carrying the error's text, marked `madeFromError()`.
    virtual QCoro::Task<Result<AddToCartResponse>> addToCart(AddToCartBody body) = 0;
    virtual QCoro::Task<Result<ApplyDiscountResponse>> applyDiscountCode(ApplyDiscountBody body) = 0;
    virtual QCoro::Task<Result<GeneratePaymentTokenResponse>> generatePaymentToken(GeneratePaymentTokenBody body) = 0;
    virtual QCoro::Task<Result<ComonResponse>> buyCourse(BuyCourseBody body) = 0;
    // Buying outright has no endpoint: always ServerFailure "Server Failure", and nothing is sent.
    virtual QCoro::Task<Result<BuyNowResponse>> buyCourseNow(BuyNowBody body) = 0;
};

} // namespace zen::classroom
