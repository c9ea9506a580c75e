/*
 * Generates one small class per repository operation, so that a holder can ask for exactly the
 * operation it needs by type, as ZoomClassBloc does with GetZoomCredentials. The operation is
 * bound at compile time as a pointer to a ClassroomRepository member, and the call goes through
 * RepositoryUseCase.
 */
#pragma once
// The classroom use cases; each forwards to one operation of the ClassroomRepository. The cart,
// payment-token and payment-report use cases serve the study-module store as well.
#include "core/usecases/usecase.h"
#include "features/classroom/domain/repositories/classroom_repository.h"

namespace zen::classroom {

using zen::NoParams;

// The class body only inherits the base's constructors. The macro ends in "};", so its uses take
// no semicolon, and it is undefined below to keep it out of including files.
#define ZEN_CLASSROOM_USE_CASE(Name, Type, Params, Operation)                                                          \
    class Name : public RepositoryUseCase<ClassroomRepository, Type, Params, &ClassroomRepository::Operation> {        \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

// Arguments are class name, reply type, parameter type and operation. The class name may differ
// from the operation: UpdatePaymentResponse runs buyCourse, while BuyCourseNow runs buyCourseNow.
// GetZoomCredentials passes NoParams because its operation takes no argument.
ZEN_CLASSROOM_USE_CASE(GetClassSeriesList, ClassSeriesListResponse, ClassSeriesListBody, getClassSeriesList)
ZEN_CLASSROOM_USE_CASE(GetGroupList, FreeCourceResponseModel, FreeCourceRequestModel, getGroupList)
ZEN_CLASSROOM_USE_CASE(GetUnitList, TopicsResponseModel, TopicsRequestModel, getUnitList)
ZEN_CLASSROOM_USE_CASE(GetTopicList, TopicbyUnitResponseModel, TopicbyunitRequestModel, getTopicList)
ZEN_CLASSROOM_USE_CASE(GetTopicVideos, TopicsVidioResponseModel, TopicsVidioRequestModel, getTopicVideos)
ZEN_CLASSROOM_USE_CASE(StartStudentSession, StartSessionResponse, StartSessionBody, startStudentSession)
ZEN_CLASSROOM_USE_CASE(GetZoomCredentials, ZoomCredResponse, NoParams, getZoomCredentials)
ZEN_CLASSROOM_USE_CASE(AddCourseToCart, AddToCartResponse, AddToCartBody, addToCart)
ZEN_CLASSROOM_USE_CASE(ApplyDiscountCode, ApplyDiscountResponse, ApplyDiscountBody, applyDiscountCode)
ZEN_CLASSROOM_USE_CASE(GeneratePaymentTokenData, GeneratePaymentTokenResponse, GeneratePaymentTokenBody,
                       generatePaymentToken)
ZEN_CLASSROOM_USE_CASE(UpdatePaymentResponse, ComonResponse, BuyCourseBody, buyCourse)
ZEN_CLASSROOM_USE_CASE(BuyCourseNow, BuyNowResponse, BuyNowBody, buyCourseNow)

#undef ZEN_CLASSROOM_USE_CASE

} // namespace zen::classroom
