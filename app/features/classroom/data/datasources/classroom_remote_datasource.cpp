#include "classroom_remote_datasource.h"

#include "core/network/api_request.h"

namespace zen::classroom {

namespace {

// Requests differ only in how they log and in what the decode accepts; everything else is the
// choke point's.
const RequestOptions Plain{};
// The series list logs its body before sending and once more when the answer is there.
const RequestOptions SeriesList{.body = BodyLog::BeforeAndAfter};
// The group list logs its body once the answer is there; a null answer means "no groups".
const RequestOptions Groups{.body = BodyLog::AfterAnswer, .topLevelNull = TopLevelNull::AsEmptyObject};
// Units and topics log the decoded reply, and only after a 200 status.
const RequestOptions UnitsAndTopics{.answer = AnswerLog::ResponseDecoded};
// The video list logs the answer's body, whatever its status.
const RequestOptions Videos{.answer = AnswerLog::ResponseBody};
// The credentials lookup logs no request line and the answer (masked) only after a 200 status.
const RequestOptions Credentials{.body = BodyLog::None, .answer = AnswerLog::BodyAfterOk};

} // namespace

ClassroomRemoteDataSourceImpl::ClassroomRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<ClassSeriesListResponse> ClassroomRemoteDataSourceImpl::getClassSeriesList(ClassSeriesListBody body)
{
    return _getClassSeriesListFromUrl(std::move(body));
}

QCoro::Task<ClassSeriesListResponse> ClassroomRemoteDataSourceImpl::_getClassSeriesListFromUrl(ClassSeriesListBody body)
{
    co_return ClassSeriesListResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("getvideo_series"), body.toJson(), SeriesList));
}

QCoro::Task<FreeCourceResponseModel> ClassroomRemoteDataSourceImpl::getGroupList(FreeCourceRequestModel body)
{
    co_return FreeCourceResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("getgroupbyseries"), body.toJson(), Groups));
}

QCoro::Task<TopicsResponseModel> ClassroomRemoteDataSourceImpl::getUnitList(TopicsRequestModel body)
{
    co_return TopicsResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("getunitbygroup"), body.toJson(), UnitsAndTopics));
}

QCoro::Task<TopicbyUnitResponseModel> ClassroomRemoteDataSourceImpl::getTopicList(TopicbyunitRequestModel body)
{
    co_return TopicbyUnitResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("gettopicbyunit"), body.toJson(), UnitsAndTopics));
}

QCoro::Task<TopicsVidioResponseModel> ClassroomRemoteDataSourceImpl::getTopicVideos(TopicsVidioRequestModel body)
{
    co_return TopicsVidioResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("gettopicvideos"), body.toJson(), Videos));
}

QCoro::Task<StartSessionResponse> ClassroomRemoteDataSourceImpl::startStudentSession(StartSessionBody body)
{
    return _startStudentSessionFromUrl(std::move(body));
}

QCoro::Task<StartSessionResponse> ClassroomRemoteDataSourceImpl::_startStudentSessionFromUrl(StartSessionBody body)
{
    co_return StartSessionResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("start_session_url"), body.toJson(), Plain));
}

QCoro::Task<ZoomCredResponse> ClassroomRemoteDataSourceImpl::getZoomCredentials()
{
    co_return ZoomCredResponse::fromJson(
        co_await postEmpty(*m_http, QStringLiteral("get_zoom_credential"), Credentials));
}

QCoro::Task<AddToCartResponse> ClassroomRemoteDataSourceImpl::addToCart(AddToCartBody body)
{
    return _addToCartFromUrl(std::move(body));
}

QCoro::Task<AddToCartResponse> ClassroomRemoteDataSourceImpl::_addToCartFromUrl(AddToCartBody body)
{
    co_return AddToCartResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("addtocart"), body.toJson(), Plain));
}

QCoro::Task<ApplyDiscountResponse> ClassroomRemoteDataSourceImpl::applyDiscountCode(ApplyDiscountBody body)
{
    return _applyDiscountCodeFromUrl(std::move(body));
}

QCoro::Task<ApplyDiscountResponse> ClassroomRemoteDataSourceImpl::_applyDiscountCodeFromUrl(ApplyDiscountBody body)
{
    co_return ApplyDiscountResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("applydiscount"), body.toJson(), Plain));
}

QCoro::Task<GeneratePaymentTokenResponse>
ClassroomRemoteDataSourceImpl::generatePaymentToken(GeneratePaymentTokenBody body)
{
    return _generatePaymentTokenFromUrl(std::move(body));
}

QCoro::Task<GeneratePaymentTokenResponse>
ClassroomRemoteDataSourceImpl::_generatePaymentTokenFromUrl(GeneratePaymentTokenBody body)
{
    co_return GeneratePaymentTokenResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("getPaymentToken"), body.toJson(), Plain));
}

QCoro::Task<ComonResponse> ClassroomRemoteDataSourceImpl::buyCourse(BuyCourseBody body)
{
    return _buyCourseFromUrl(std::move(body));
}

QCoro::Task<ComonResponse> ClassroomRemoteDataSourceImpl::_buyCourseFromUrl(BuyCourseBody body)
{
    co_return ComonResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("buynow_response"), body.toJson(), Plain));
}

} // namespace zen::classroom
