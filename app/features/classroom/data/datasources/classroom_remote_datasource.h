/*
 * Declares an asynchronous interface to the service and the implementation that answers it over
 * one shared HTTP client. Callers hold the interface, pass a filled request body and co_await the
 * task for the decoded reply. The content operations form a descent: the group, unit and topic ids
 * that a request carries name the levels above the one it asks for, so a screen walks down one
 * level at a time. The purchase operations likewise hand an order id along as a request field.
 */
#pragma once
// The classroom endpoints of the service: the class-series list, the content tree, the live session,
// the meeting credentials and the purchase road.
#include "core/network/comon_response.model.h"
#include "core/network/http_client.h"
#include "features/classroom/data/models/class_series_list.body.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/data/models/content_tree.model.h"
#include "features/classroom/data/models/purchase.body.h"
#include "features/classroom/data/models/purchase.response.h"
#include "features/classroom/data/models/start_session.model.h"
#include "features/classroom/data/models/zoom_cred.model.h"

#include <QCoroTask>
#include <memory>

namespace zen::classroom {

// Each operation gives the decoded reply or throws (ServerException for a status other than 200,
// NetworkException, JsonDecodeError, JsonTypeError).
class ClassroomRemoteDataSource {
public:
    // Virtual so that deleting an implementation through a pointer to this interface runs the
    // implementation's own destructor and releases its client.
    virtual ~ClassroomRemoteDataSource() = default;
    // Bodies are taken by value throughout: a coroutine keeps its value parameters in its own
    // frame, so the request survives a suspension even when the caller's copy is gone. A reference
    // parameter could dangle there.
    virtual QCoro::Task<ClassSeriesListResponse> getClassSeriesList(ClassSeriesListBody body) = 0;
    virtual QCoro::Task<FreeCourceResponseModel> getGroupList(FreeCourceRequestModel body) = 0;
    virtual QCoro::Task<TopicsResponseModel> getUnitList(TopicsRequestModel body) = 0;
    virtual QCoro::Task<TopicbyUnitResponseModel> getTopicList(TopicbyunitRequestModel body) = 0;
    virtual QCoro::Task<TopicsVidioResponseModel> getTopicVideos(TopicsVidioRequestModel body) = 0;
    virtual QCoro::Task<StartSessionResponse> startStudentSession(StartSessionBody body) = 0;
    // The one operation without a body: the caller has nothing to fill.
    virtual QCoro::Task<ZoomCredResponse> getZoomCredentials() = 0;
    virtual QCoro::Task<AddToCartResponse> addToCart(AddToCartBody body) = 0;
    virtual QCoro::Task<ApplyDiscountResponse> applyDiscountCode(ApplyDiscountBody body) = 0;
    virtual QCoro::Task<GeneratePaymentTokenResponse> generatePaymentToken(GeneratePaymentTokenBody body) = 0;
    virtual QCoro::Task<ComonResponse> buyCourse(BuyCourseBody body) = 0;
};

class ClassroomRemoteDataSourceImpl : public ClassroomRemoteDataSource {
public:
    explicit ClassroomRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<ClassSeriesListResponse> getClassSeriesList(ClassSeriesListBody body) override;
    QCoro::Task<FreeCourceResponseModel> getGroupList(FreeCourceRequestModel body) override;
    QCoro::Task<TopicsResponseModel> getUnitList(TopicsRequestModel body) override;
    QCoro::Task<TopicbyUnitResponseModel> getTopicList(TopicbyunitRequestModel body) override;
    QCoro::Task<TopicsVidioResponseModel> getTopicVideos(TopicsVidioRequestModel body) override;
    QCoro::Task<StartSessionResponse> startStudentSession(StartSessionBody body) override;
    QCoro::Task<ZoomCredResponse> getZoomCredentials() override;
    QCoro::Task<AddToCartResponse> addToCart(AddToCartBody body) override;
    QCoro::Task<ApplyDiscountResponse> applyDiscountCode(ApplyDiscountBody body) override;
    QCoro::Task<GeneratePaymentTokenResponse> generatePaymentToken(GeneratePaymentTokenBody body) override;
    QCoro::Task<ComonResponse> buyCourse(BuyCourseBody body) override;

private:
    // Six of the eleven operations have such a private counterpart, with the same body and reply
    // types; the content-tree reads and the meeting credentials have none.
    QCoro::Task<ClassSeriesListResponse> _getClassSeriesListFromUrl(ClassSeriesListBody body);
    QCoro::Task<StartSessionResponse> _startStudentSessionFromUrl(StartSessionBody body);
    QCoro::Task<AddToCartResponse> _addToCartFromUrl(AddToCartBody body);
    QCoro::Task<ApplyDiscountResponse> _applyDiscountCodeFromUrl(ApplyDiscountBody body);
    QCoro::Task<GeneratePaymentTokenResponse> _generatePaymentTokenFromUrl(GeneratePaymentTokenBody body);
    QCoro::Task<ComonResponse> _buyCourseFromUrl(BuyCourseBody body);

    // Shared ownership keeps the client alive for as long as this object exists. It does not keep
    // this object alive, so a task that still uses the member needs its data source to outlive it.
    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::classroom
