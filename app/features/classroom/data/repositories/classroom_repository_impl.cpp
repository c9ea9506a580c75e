#include "classroom_repository_impl.h"

#include "core/network/repository_rule.h"

namespace zen::classroom {

namespace {

// The purchase rule: "Success" must be true, else the reply's "Message". An error that is not a
// ServerException (no connection, a time-out, a reply that is not JSON or of the wrong shape) has
// been logged with its text on the way (error level) and becomes a ServerFailure carrying that text,
// marked as made from an error: a purchase step must end in an answer the screen can show, and the
// screen tells this one from the service's own (it shows no internal text).
template <typename T>
QCoro::Task<Result<T>> purchaseRule(QCoro::Task<T> request)
{
    Result<T> result = co_await successRule(std::move(request));
    if (result.isEscaped())
        co_return Result<T>(Failure::fromError(ServerFailure(result.escaped().message)));
    co_return result;
}

// The payment report's rule: the purchase rule, with the service's verdict told apart. A readable
// reply of status 200 whose "Success" is not true is its refusal (marked `Failure::asRefusal`); a
// status other than 200 (ServerFailure "Server Failure") and an error (made from an error, carrying
// the error's text) are no verdict: the report may be sent again.
QCoro::Task<Result<ComonResponse>> reportRule(QCoro::Task<ComonResponse> request)
{
    std::optional<ComonResponse> record;
    try {
        record = co_await std::move(request);
    } catch (const ServerException &e) {
        co_return Result<ComonResponse>(serverFailureFrom(e));
    } catch (...) {
        // Logged on the way; the failure carries the error's text, as the purchase rule's do.
        const EscapedError escaped = escapedFrom(std::current_exception());
        co_return Result<ComonResponse>(Failure::fromError(ServerFailure(escaped.message)));
    }
    if (record->success.value_or(false))
        co_return Result<ComonResponse>(std::move(*record));
    co_return Result<ComonResponse>(Failure::asRefusal(serverFailureFrom(ServerException(record->message))));
}

} // namespace

ClassroomRepositoryImpl::ClassroomRepositoryImpl(std::shared_ptr<ClassroomRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<ClassSeriesListResponse>> ClassroomRepositoryImpl::getClassSeriesList(ClassSeriesListBody body)
{
    return successRule(m_remote->getClassSeriesList(std::move(body)));
}

QCoro::Task<Result<FreeCourceResponseModel>> ClassroomRepositoryImpl::getGroupList(FreeCourceRequestModel body)
{
    return successRule(m_remote->getGroupList(std::move(body)));
}

QCoro::Task<Result<TopicsResponseModel>> ClassroomRepositoryImpl::getUnitList(TopicsRequestModel body)
{
    return successRule(m_remote->getUnitList(std::move(body)));
}

QCoro::Task<Result<TopicbyUnitResponseModel>> ClassroomRepositoryImpl::getTopicList(TopicbyunitRequestModel body)
{
    return successRule(m_remote->getTopicList(std::move(body)));
}

QCoro::Task<Result<TopicsVidioResponseModel>> ClassroomRepositoryImpl::getTopicVideos(TopicsVidioRequestModel body)
{
    return successRule(m_remote->getTopicVideos(std::move(body)));
}

QCoro::Task<Result<StartSessionResponse>> ClassroomRepositoryImpl::startStudentSession(StartSessionBody body)
{
    return successRule(m_remote->startStudentSession(std::move(body)));
}

QCoro::Task<Result<ZoomCredResponse>> ClassroomRepositoryImpl::getZoomCredentials()
{
    return successRule(m_remote->getZoomCredentials());
}

QCoro::Task<Result<AddToCartResponse>> ClassroomRepositoryImpl::addToCart(AddToCartBody body)
{
    return purchaseRule(m_remote->addToCart(std::move(body)));
}

QCoro::Task<Result<ApplyDiscountResponse>> ClassroomRepositoryImpl::applyDiscountCode(ApplyDiscountBody body)
{
    return successRule(m_remote->applyDiscountCode(std::move(body)));
}

QCoro::Task<Result<GeneratePaymentTokenResponse>>
ClassroomRepositoryImpl::generatePaymentToken(GeneratePaymentTokenBody body)
{
    return purchaseRule(m_remote->generatePaymentToken(std::move(body)));
}

QCoro::Task<Result<ComonResponse>> ClassroomRepositoryImpl::buyCourse(BuyCourseBody body)
{
    return reportRule(m_remote->buyCourse(std::move(body)));
}

QCoro::Task<Result<BuyNowResponse>> ClassroomRepositoryImpl::buyCourseNow(BuyNowBody)
{
    co_return Result<BuyNowResponse>(ServerFailure(QStringLiteral("Server Failure")));
}

} // namespace zen::classroom
