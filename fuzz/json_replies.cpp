// The strict JSON reader under every reply record: the first byte picks the record, the rest is the
// reply's body. A reply may be refused only the reader's way (JsonDecodeError, JsonTypeError); any
// other exception, or a record whose writer fails on what its reader accepted, stops the run.
// New records go at the end of the table, so that the committed seeds keep their record.
#include "fuzz_support.h"

#include "core/error/exceptions.h"
#include "core/json/json.h"
#include "core/network/comon_response.model.h"
#include "features/about/data/model/organistion_response_model.h"
#include "features/auth/data/models/auth_responses.h"
#include "features/auth/data/models/user_model.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/data/models/content_tree.model.h"
#include "features/classroom/data/models/purchase.response.h"
#include "features/classroom/data/models/start_session.model.h"
#include "features/classroom/data/models/zoom_cred.model.h"
#include "features/free_download/data/models/download_category.response.h"
#include "features/free_download/data/models/download_category_data.model.h"
#include "features/free_download/data/models/download_content.response.h"
#include "features/home/data/models/course.model.h"
#include "features/home/data/models/discount_coupon.model.h"
#include "features/home/data/models/home.response.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/data/models/series_detail.response.h"
#include "features/home/data/models/slider.model.h"
#include "features/modules/data/models/sub_module.response.h"
#include "features/my_transaction/data/model/transaction_response_model.h"
#include "features/new_download/data/models/alert_category.response.h"
#include "features/new_download/data/models/alert_detail.response.h"
#include "features/new_download/data/models/newdownload_response.h"
#include "features/notification/data/model/notifaction_response_model.h"
#include "features/online_test_series/data/models/content_tree.models.h"
#include "features/online_test_series/data/models/exam_instruction.models.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/series_content.models.h"
#include "features/online_test_series/data/models/series_content_data.model.h"
#include "features/online_test_series/data/models/start_test.models.h"
#include "features/online_test_series/data/models/subscribe.response.h"
#include "features/online_test_series/data/models/validate_exam.response.h"
#include "features/others/data/models/profile.model.h"
#include "features/others/data/models/reach_us.response.model.h"
#include "features/others/data/models/support.model.h"

#include <QByteArray>
#include <exception>
#include <iterator>
#include <typeinfo>

namespace {

// Carries one reply body through a record type: the table below turns each type into a plain
// function pointer, the entry point picks one by the first input byte, parses the rest and passes
// the object here. The record is built with fromJson and, where the type has a toJson callable on
// a const object, written out again and handed to mapText. Nothing is compared and the results are
// dropped, so what counts is whether something throws. Exceptions are left to the entry point,
// which tells an expected refusal from a broken property.
template <typename Record>
void read(const zen::Json &object)
{
    const Record record = Record::fromJson(object);
    // The requires test is settled at compile time for each record, so a type without a writer can
    // still be listed and just has its reader exercised. Removing or renaming a toJson would drop
    // this step for that record without a build error.
    if constexpr (requires { record.toJson(); }) {
        const zen::Json written = record.toJson();
        (void)zen::mapText(written);
    }
}

using Reader = void (*)(const zen::Json &);
// A record's position is its number in the input format, so reordering or removing entries makes
// existing inputs test other records. There are 84 entries: selector values 0 to 83 name their
// entry directly, while 84 to 127 wrap round to 0 to 43 and shift when the table grows. Seven bits
// can reach at most 128 entries.
const Reader readers[] = {
    &read<zen::ComonResponse>,
    &read<zen::auth::UserModel>,
    &read<zen::about::AboutData>,
    &read<zen::about::OrganistionResponseModel>,
    &read<zen::auth::CourseData>,
    &read<zen::auth::CourseResponse>,
    &read<zen::auth::ForgotPasswordResponse>,
    &read<zen::auth::LoginResponse>,
    &read<zen::auth::RegisterData>,
    &read<zen::auth::RegisterResponse>,
    &read<zen::classroom::AddToCartResponse>,
    &read<zen::classroom::ApplyDiscountData>,
    &read<zen::classroom::ApplyDiscountResponse>,
    &read<zen::classroom::BuyNowResponse>,
    &read<zen::classroom::ClassSeries>,
    &read<zen::classroom::ClassSeriesListResponse>,
    &read<zen::classroom::FreeCourceResponseModel>,
    &read<zen::classroom::GeneratePaymentTokenResponse>,
    &read<zen::classroom::OrderData>,
    &read<zen::classroom::PaymentData>,
    &read<zen::classroom::SessionDetail>,
    &read<zen::classroom::StartSessionResponse>,
    &read<zen::classroom::TopicbyUnitResponseModel>,
    &read<zen::classroom::TopicsResponseModel>,
    &read<zen::classroom::TopicsVidioData>,
    &read<zen::classroom::TopicsVidioResponseModel>,
    &read<zen::classroom::VideoDuration>,
    &read<zen::classroom::VideoGroups>,
    &read<zen::classroom::VideoTopics>,
    &read<zen::classroom::VideoUnits>,
    &read<zen::classroom::ZoomCredResponse>,
    &read<zen::classroom::ZoomCredentials>,
    &read<zen::free_download::DownloadCategoryData>,
    &read<zen::free_download::DownloadCategoryResponse>,
    &read<zen::free_download::DownloadContentData>,
    &read<zen::free_download::DownloadContentResponse>,
    &read<zen::home::ConnectDetail>,
    &read<zen::home::Course>,
    &read<zen::home::DiscountCoupon>,
    &read<zen::home::HomeData>,
    &read<zen::home::HomeResponse>,
    &read<zen::home::MainCategoriesResponse>,
    &read<zen::home::MainCategory>,
    &read<zen::home::SeriesDetailEnvelope<zen::classroom::ClassSeries>>,
    &read<zen::home::SeriesDetailEnvelope<zen::series::SeriesContentData>>,
    &read<zen::home::Slider>,
    &read<zen::modules::SubModuleData>,
    &read<zen::modules::SubModuleResponse>,
    &read<zen::new_download::AlertCategory>,
    &read<zen::new_download::AlertCategoryResponse>,
    &read<zen::new_download::AlertDetail>,
    &read<zen::new_download::AlertDetailResponse>,
    &read<zen::new_download::NewDownLoadData>,
    &read<zen::new_download::NewdownloadResponsemodel>,
    &read<zen::notification::NotifictionData>,
    &read<zen::notification::NotifictionResponseModel>,
    &read<zen::others::CenterModel>,
    &read<zen::others::Centerslist>,
    &read<zen::others::HelpResponseModel>,
    &read<zen::others::ProfileData>,
    &read<zen::others::ProfilupdateResponseModel>,
    &read<zen::others::UpdatepasswordResponseModel>,
    &read<zen::series::Analysis>,
    &read<zen::series::ContentSubTopicResponseModel>,
    &read<zen::series::ContentTestResponseModel>,
    &read<zen::series::ContentTopicResponseModel>,
    &read<zen::series::ExamExplanation>,
    &read<zen::series::content_topic::ExamGroups>,
    &read<zen::series::content_sub_topic::ExamGroups>,
    &read<zen::series::ExamInstructionResponseModel>,
    &read<zen::series::ExamPageResponse>,
    &read<zen::series::ExamTopics>,
    &read<zen::series::InstructionData>,
    &read<zen::series::QuestionData>,
    &read<zen::series::Result>,
    &read<zen::series::ResultData>,
    &read<zen::series::SeriesContentData>,
    &read<zen::series::SeriesContentResponse>,
    &read<zen::series::StartData>,
    &read<zen::series::StartTestResponseModel>,
    &read<zen::series::SubscribeResponse>,
    &read<zen::series::ValidateExamResponse>,
    &read<zen::transaction::TransactionData>,
    &read<zen::transaction::TransactionResponsemodel>,
};

} // namespace

// Expands to the LLVMFuzzerInitialize function, which libFuzzer finds by name and calls once at
// start. It stands outside the unnamed namespace because names in there have internal linkage and
// would not be visible to the fuzzer's runtime.
ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is nothing to pick a record with. An input of exactly one byte
    // does go on, and tests the parser with an empty body.
    if (size < 1)
        return 0;
    // Masking off the high bit keeps the choice of record independent of the null mode, and the
    // remainder keeps the index inside the table. For example, 0x81 gives index 1, UserModel, with
    // a top-level null read as an empty object; 0x01 gives the same record with null refused; 0x54
    // is 84 and wraps to index 0.
    const Reader reader = readers[(data[0] & 0x7f) % std::size(readers)];
    // The low seven bits pick the record; the high bit, the choke point's reading of a top-level null.
    const auto null = data[0] & 0x80 ? zen::TopLevelNull::AsEmptyObject : zen::TopLevelNull::Refused;
    // The length is passed explicitly because the fuzzer's buffer has no terminator and may hold
    // NUL bytes, which belong to the body. QByteArray makes its own copy, so the const input is
    // left untouched.
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // Handlers are tried in order, so the two expected refusals must stay ahead of the
    // std::exception one, which would otherwise catch them too if they derive from it. Their empty
    // bodies mean that a refused reply is a normal outcome. An exception of a type outside
    // std::exception is not caught here and ends the process by itself.
    try {
        reader(zen::parseJsonObject(body, null));
    } catch (const zen::JsonDecodeError &) {
    } catch (const zen::JsonTypeError &) {
    } catch (const std::exception &e) {
        // Since e is a reference to a polymorphic type, typeid gives the class actually thrown, in
        // the compiler's own spelling, which may be mangled. fail() prints this and aborts, so the
        // fuzzer records the input as a crash.
        zenfuzz::fail("a reply refused by something other than the strict reader",
                      QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    // Accepted and refused replies both end here. Zero tells libFuzzer that the input was
    // processed normally and may be kept in the corpus, so malformed bodies that reach new code
    // are kept as well.
    return 0;
}
