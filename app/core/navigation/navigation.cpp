/*
 * Lays out the client's pages as a flat list of rows that name their parents, and builds the
 * router from it. buildRouter() asks routeTable() for the list and passes it on with the initial
 * route; the small helpers before them supply the parts that several rows share or that need their
 * own type check. The rows form two trees, one under "/" for signing in and one under "/root" for
 * the rest. Nothing is kept between calls. State holders and extra objects are named as template
 * arguments, which is why their headers are included here.
 */
#include "navigation.h"

#include "core/navigation/routes.h"
#include "features/about/presentation/bloc/our_organization/our_organization_bloc.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_bloc.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_bloc.h"
#include "features/auth/presentation/bloc/login/login_bloc.h"
#include "features/auth/presentation/bloc/register/register_bloc.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_bloc.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_bloc.h"
#include "features/classroom/players/bloc/class_video_player_bloc.h"
#include "features/classroom/players/bloc/class_youtube_player_dart_bloc.h"
#include "features/classroom/players/bloc/zoom_class_bloc.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_bloc.h"
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_bloc.h"
#include "features/classroom/presentation/bloc/course_content/course_content_levels.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_bloc.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_bloc.h"
#include "features/free_download/presentation/bloc/free_download_bloc.h"
#include "features/free_download/presentation/bloc/free_download_content/free_download_content_bloc.h"
#include "features/home/data/models/course.model.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/data/models/slider.model.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "features/modules/presentation/bloc/checkout/checkout_bloc.h"
#include "features/modules/presentation/bloc/checkout_address/checkout_address_bloc.h"
#include "features/modules/presentation/bloc/modules/modules_bloc.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_bloc.h"
#include "features/my_transaction/presentation/bloc/my_transaction_bloc.h"
#include "features/new_download/presentation/bloc/download_category/download_category_bloc.h"
#include "features/new_download/presentation/bloc/download_content/download_content_bloc.h"
#include "features/new_download/presentation/bloc/new_download_bloc.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_bloc.h"
#include "features/online_test_series/presentation/bloc/content_level/content_levels.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_bloc.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_bloc.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_bloc.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "features/others/presentation/bloc/changepassword/changepassword_bloc.h"
#include "features/others/presentation/bloc/help_request/help_request_bloc.h"
#include "features/others/presentation/bloc/profile/profile_bloc.h"
#include "features/others/presentation/bloc/reach_us/reach_us_bloc.h"

namespace zen {

namespace {
// Wraps a screen's resource path for the table. Nothing here checks that the resource exists: a
// misspelt path still compiles and still gives a QUrl, and the mistake can show only once
// something tries to load the screen. After renaming or moving a QML file, search this table for
// its old path.
QUrl qml(const char *path)
{
    // The bytes are read as Latin-1, which is enough for the plain ASCII paths of this table; a
    // path with other characters would need UTF-8 here. The paths are full URLs with their scheme,
    // so they do not depend on any base address: "qrc:/qt/qml/Zenvaro/About/FounderScreen.qml" has
    // the scheme qrc and the path /qt/qml/Zenvaro/About/FounderScreen.qml.
    return QUrl(QString::fromLatin1(path));
}

// A page of the about section: a child of the index, with a new page holder per visit.
RouteDef aboutPage(const char *name, const char *screen)
{
    // The values follow the column order of the table: name, parent, screen, query keys, extra
    // object, state holder. The parent is fixed, so these rows must stay behind the "about" row to
    // keep parents before children. All of these pages use the same holder type and differ only in
    // name and screen; a page that needs a query key, an extra object or another holder has to be
    // written as a full row instead. For example, "founder" becomes a child of "about" with
    // FounderScreen.qml, no keys and no extra.
    return {name, "about", qml(screen), {}, noExtra(), provide<about::OurOrganizationBloc>()};
}

// The eight keys of the study-module order summary and checkout; "state" reaches the screens as
// `stateName` (an item's `state` is its own).
QList<QueryKey> orderQuery()
{
    // Both the "order-summary" and the "checkout" row take their keys from here, so a key added or
    // renamed changes for the two screens together, and both must then declare the matching
    // property. The two ids fall back to "0" and the other six keys to an empty text. The step
    // before, "checkout-address", uses other names for similar values ("id", "name", "price",
    // "delivery"), so its query cannot be handed on unchanged: apart from "orderId", those keys do
    // not occur in this list, and the values would have to be passed under the names given here.
    return {{"orderId", "0"},       {"productId", "0"}, {"productName", ""},        {"productPrice", ""},
            {"deliverCharges", ""}, {"city", ""},       {"state", "", "stateName"}, {"deliverAddress", ""}};
}

// The course purchase's extra object: a map whose "duration" is the VideoDuration being bought.
ExtraType durationMap()
{
    // Pairs a readable description of the expected value with the function that tests it. The
    // "buy-course" row needs this check of its own because its object is a map: the other rows
    // with an extra object name one C++ type, while here the type that matters sits one level
    // down, under a key. The lambda captures nothing, so it can be copied and kept with the row
    // for as long as the table or the router needs it. If the key or the type changes, the
    // description has to change with it.
    return {QStringLiteral("a map with a VideoDuration under \"duration\""), [](const QVariant &v) {
                // The outer type must be exactly QVariantMap. A value that could merely be
                // converted, such as a QVariantHash, is refused, and so is a bare VideoDuration or
                // an invalid QVariant. This test comes first and short-circuits, so toMap() runs
                // only on a real map. A map without "duration" yields an invalid QVariant, which
                // is then what variantHolds() gets to judge. Other keys in the map are not looked
                // at, so a caller may add entries without failing this check, but a screen cannot
                // count on them being there.
                return v.metaType() == QMetaType::fromType<QVariantMap>() &&
                       variantHolds<classroom::VideoDuration>(v.toMap().value(QStringLiteral("duration")));
            }};
}
} // namespace

// One row per route, parents before their children, children in the order they are listed:
//   name, parent, screen, query keys with defaults, extra object, state holder.
// A screen declares one property per query key (named like the key; "id" as `idValue`, or the name
// the key's third field gives), `extra` when the row takes an extra object and `bloc` when the row
// provides a state holder. Rows are added with their screens.
QList<RouteDef> routeTable()
{
    // Parents are matched by name, so renaming a row means renaming it in its children too. Deeper
    // pages repeat the ids of the levels above and add one: "topics" takes seriesId and groupId,
    // "sub-topics" adds unitId and "view-content" adds topicId. The test series does the same down
    // to "start-test", which has both "exam-instruction" and "result-analysis" as children; a
    // result therefore does not sit below "online-test". Key spelling varies between rows
    // ("series_id" in "course-detail", "seriesId" in "topics"), so copy a key from its own row and
    // not from a neighbour.
    return {
        {"/", {}, qml("qrc:/qt/qml/Zenvaro/Auth/LoginScreen.qml"), {}, noExtra(), provide<auth::LoginBloc>()},
        {"register",
         "/",
         qml("qrc:/qt/qml/Zenvaro/Auth/RegisterScreen.qml"),
         {},
         noExtra(),
         provide<auth::RegisterBloc>()},
        {"verify-phone",
         "/",
         qml("qrc:/qt/qml/Zenvaro/Auth/VerifyPhoneScreen.qml"),
         {{"user_id"}},
         noExtra(),
         provide<auth::VerifyPhoneBloc>()},
        {"verify-email",
         "/",
         qml("qrc:/qt/qml/Zenvaro/Auth/VerifyEmailScreen.qml"),
         {{"email"}},
         noExtra(),
         provide<auth::VerifyEmailBloc>()},
        {"forget-password",
         "/",
         qml("qrc:/qt/qml/Zenvaro/Auth/ForgetPasswordScreen.qml"),
         {},
         noExtra(),
         provide<auth::ForgetPasswordBloc>()},
        {"create-new-password",
         "/",
         qml("qrc:/qt/qml/Zenvaro/Auth/CreateNewPasswordScreen.qml"),
         {{"email"}},
         noExtra(),
         provide<auth::CreateNewPasswordBloc>()},
        {"/root", {}, qml("qrc:/qt/qml/Zenvaro/Home/RootScreen.qml"), {}, noExtra(), provide<home::HomeBloc>()},
        {"all-trending-courses",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Home/AllTredingCoursesScreen.qml"),
         {},
         extraOf<QList<home::Course>>(QStringLiteral("QList<Course>")),
         {}},
        {"all-help",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Home/AllHelpScreen.qml"),
         {},
         extraOf<QList<home::Slider>>(QStringLiteral("QList<Slider>")),
         {}},
        {"help-detail",
         "all-help",
         qml("qrc:/qt/qml/Zenvaro/Home/HelpDetailScreen.qml"),
         {},
         extraOf<home::Slider>(QStringLiteral("Slider")),
         {}},
        {"all-mantra",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Home/AllMantraScreen.qml"),
         {},
         extraOf<QList<home::Slider>>(QStringLiteral("QList<Slider>")),
         {}},
        {"mantra-detail",
         "all-mantra",
         qml("qrc:/qt/qml/Zenvaro/Home/MantraDetailScreen.qml"),
         {},
         extraOf<home::Slider>(QStringLiteral("Slider")),
         {}},
        {"classroom",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Classroom/ClassroomScreen.qml"),
         {},
         extraOf<home::MainCategoriesResponse>(QStringLiteral("MainCategoriesResponse")),
         {}},
        {"classroom-course",
         "classroom",
         qml("qrc:/qt/qml/Zenvaro/Classroom/ClassroomCourseScreen.qml"),
         {{"title", ""}, {"id", ""}},
         noExtra(),
         provide<classroom::ClassroomCourseBloc>()},
        {"course-detail",
         "classroom-course",
         qml("qrc:/qt/qml/Zenvaro/Classroom/CourseDetailScreen.qml"),
         {{"title", ""}, {"series_id", ""}, {"study_type", ""}},
         noExtra(),
         provide<classroom::CourseDetailBloc>()},
        {"free-course-content",
         "course-detail",
         qml("qrc:/qt/qml/Zenvaro/Classroom/FreeCourseContentScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}},
         noExtra(),
         provide<classroom::FreeCourseBloc>()},
        {"topics",
         "free-course-content",
         qml("qrc:/qt/qml/Zenvaro/Classroom/TopicsScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}},
         noExtra(),
         provide<classroom::TopicsBloc>()},
        {"sub-topics",
         "topics",
         qml("qrc:/qt/qml/Zenvaro/Classroom/SubTopicsScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}, {"unitId", "0"}},
         noExtra(),
         provide<classroom::TopicUnitBloc>()},
        {"view-content",
         "sub-topics",
         qml("qrc:/qt/qml/Zenvaro/Classroom/ViewContentScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}, {"unitId", "0"}, {"topicId", "0"}},
         noExtra(),
         provide<classroom::TopicsVidioBloc>()},
        {"notification",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Notification/NotificationScreen.qml"),
         {},
         noExtra(),
         provide<notification::NotifictionBloc>()},
        {"change-password",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Others/ChangePasswordScreen.qml"),
         {},
         noExtra(),
         provide<others::ChangepasswordBloc>()},
        {"help",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Others/HelpScreen.qml"),
         {},
         noExtra(),
         provide<others::HelpRequestBloc>()},
        {"profile",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Others/ProfileScreen.qml"),
         {},
         noExtra(),
         provide<others::ProfileBloc>()},
        {"reach-us",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Others/ReachUsScreen.qml"),
         {},
         noExtra(),
         provide<others::ReachUsBloc>()},
        {"reach-us-branch",
         "reach-us",
         qml("qrc:/qt/qml/Zenvaro/Others/ReachUsBranchScreen.qml"),
         {},
         optionalExtraOf<others::Centerslist>(QStringLiteral("Centerslist")),
         {}},
        {"enquiry",
         "reach-us-branch",
         qml("qrc:/qt/qml/Zenvaro/Others/EnquiryScreen.qml"),
         {{"city", ""}, {"centerId", ""}},
         noExtra(),
         provide<others::HelpRequestBloc>()},
        {"free-download",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/FreeDownload/FreeDownloadScreen.qml"),
         {},
         noExtra(),
         provide<free_download::FreeDownloadBloc>()},
        {"free-download-content",
         "free-download",
         qml("qrc:/qt/qml/Zenvaro/FreeDownload/FreeDownloadContentScreen.qml"),
         {{"title", ""}, {"id", "0"}},
         noExtra(),
         provide<free_download::FreeDownloadContentBloc>()},
        {"my-transaction",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/MyTransaction/TransactionScreen.qml"),
         {},
         noExtra(),
         provide<transaction::MyTransactionBloc>()},
        {"about", "/root", qml("qrc:/qt/qml/Zenvaro/About/AboutScreen.qml"), {}, noExtra(), {}},
        aboutPage("our-organization", "qrc:/qt/qml/Zenvaro/About/OurOrganizationScreen.qml"),
        aboutPage("how-to-use", "qrc:/qt/qml/Zenvaro/About/HowToUseScreen.qml"),
        aboutPage("founder", "qrc:/qt/qml/Zenvaro/About/FounderScreen.qml"),
        aboutPage("our-team", "qrc:/qt/qml/Zenvaro/About/OurTeamScreen.qml"),
        aboutPage("our-vision", "qrc:/qt/qml/Zenvaro/About/OurVisionScreen.qml"),
        aboutPage("why-us", "qrc:/qt/qml/Zenvaro/About/WhyUsScreen.qml"),
        aboutPage("our-experience", "qrc:/qt/qml/Zenvaro/About/OurExperienceScreen.qml"),
        {"online-test-series",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/OnlineTestSeriesScreen.qml"),
         {},
         extraOf<home::MainCategoriesResponse>(QStringLiteral("MainCategoriesResponse")),
         {}},
        {"series-content",
         "online-test-series",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/SeriesContentScreen.qml"),
         {{"title", ""}, {"id", "0"}},
         noExtra(),
         provide<series::GetseriesStateBloc>()},
        {"series-content-detail",
         "series-content",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ContentDetailScreen.qml"),
         {{"title", ""}, {"series_id", "0"}, {"study_type", ""}},
         noExtra(),
         provide<series::ContentDetailBloc>()},
        {"content-topic",
         "series-content-detail",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ContentTopicScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}},
         noExtra(),
         provide<series::ContentTopicBloc>()},
        {"content-sub-topic",
         "content-topic",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ContentSubTopicScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}},
         noExtra(),
         provide<series::ContentSubtopicBloc>()},
        {"content-test",
         "content-sub-topic",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ContentTestScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}, {"unitId", "0"}},
         noExtra(),
         provide<series::ContentTestBloc>()},
        {"start-test",
         "content-test",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/StartTestScreen.qml"),
         {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}, {"unitId", "0"}, {"topicId", "0"}},
         noExtra(),
         provide<series::StartTestBloc>()},
        {"exam-instruction",
         "start-test",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ExamInstructionScreen.qml"),
         {{"quizId", "0"}, {"seriesId", "0"}},
         noExtra(),
         provide<series::ExamInstructionBloc>()},
        {"online-test",
         "exam-instruction",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/OnlineTestScreen.qml"),
         {{"examId", "0"}, {"duration", "0"}},
         noExtra(),
         provide<series::OnlineTestBloc>()},
        {"result-analysis",
         "start-test",
         qml("qrc:/qt/qml/Zenvaro/TestSeries/ResultAnalysisScreen.qml"),
         {{"from", ""}, absentIfMissing("exam_id"), absentIfMissing("result_id")},
         noExtra(),
         provide<series::ResultAnalysisBloc>()},
        {"modules",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Modules/ModulesScreen.qml"),
         {},
         extraOf<home::MainCategoriesResponse>(QStringLiteral("MainCategoriesResponse")),
         {}},
        {"sub-modules",
         "modules",
         qml("qrc:/qt/qml/Zenvaro/Modules/SubModulesScreen.qml"),
         {{"title", ""}, {"id", ""}},
         noExtra(),
         provide<modules::ModulesBloc>()},
        {"sub-module-detail",
         "sub-modules",
         qml("qrc:/qt/qml/Zenvaro/Modules/SubModuleDetailScreen.qml"),
         {},
         extraOf<modules::SubModuleData>(QStringLiteral("SubModuleData")),
         provide<modules::SubModuleBloc>()},
        {"checkout-address",
         "sub-module-detail",
         qml("qrc:/qt/qml/Zenvaro/Modules/CheckoutAddressScreen.qml"),
         {{"orderId", "0"}, {"id", "0"}, {"name", ""}, {"price", "0"}, {"delivery", "0"}},
         noExtra(),
         provide<modules::CheckoutAddressBloc>()},
        {"order-summary",
         "checkout-address",
         qml("qrc:/qt/qml/Zenvaro/Modules/OrderSummaryScreen.qml"),
         orderQuery(),
         noExtra(),
         {}},
        {"checkout", "order-summary", qml("qrc:/qt/qml/Zenvaro/Modules/CheckoutScreen.qml"), orderQuery(), noExtra(),
         provide<modules::CheckoutBloc>()},
        {"buy-course",
         "course-detail",
         qml("qrc:/qt/qml/Zenvaro/Classroom/BuyCourseScreen.qml"),
         {{"title", ""}, {"order_id", ""}},
         durationMap(),
         provide<classroom::BuyCourseBloc>()},
        // The classroom's players, pushed by the video rows and the live-session dialog.
        {"zoom-class",
         "classroom-course",
         qml("qrc:/qt/qml/Zenvaro/Classroom/Players/ZoomClassScreen.qml"),
         {{"sessionUrl", ""}},
         noExtra(),
         provide<classroom::ZoomClassBloc>()},
        {"class-pdf-viewer",
         "view-content",
         qml("qrc:/qt/qml/Zenvaro/Classroom/Players/ClassPdfViewerScreen.qml"),
         {{"title", ""}, {"pdfUrl", ""}},
         noExtra(),
         {}},
        {"class-video-player",
         "view-content",
         qml("qrc:/qt/qml/Zenvaro/Classroom/Players/ClassVideoPlayerScreen.qml"),
         {{"title", ""}, {"videoUrl", ""}, {"type", ""}},
         noExtra(),
         provide<classroom::ClassVideoPlayerBloc>()},
        {"class-youtube-player",
         "view-content",
         qml("qrc:/qt/qml/Zenvaro/Classroom/Players/ClassYoutubePlayerScreen.qml"),
         {{"title", ""}, {"videoUrl", ""}},
         noExtra(),
         provide<classroom::ClassYoutubePlayerDartBloc>()},
        {"new-download",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/NewDownload/NewDownloadScreen.qml"),
         {},
         noExtra(),
         provide<new_download::NewDownloadBloc>()},
        {"new-download-category",
         "new-download",
         qml("qrc:/qt/qml/Zenvaro/NewDownload/NewDownloadCategoryScreen.qml"),
         {{"title", ""}, {"type", ""}},
         noExtra(),
         provide<new_download::DownloadCategoryBloc>()},
        {"new-download-content",
         "new-download-category",
         qml("qrc:/qt/qml/Zenvaro/NewDownload/NewDownloadContentScreen.qml"),
         {{"id", ""}, {"title", ""}, {"type", ""}},
         noExtra(),
         provide<new_download::DownloadContentBloc>()},
        {"new-download-content-detail",
         "new-download",
         qml("qrc:/qt/qml/Zenvaro/NewDownload/NewDownloadContentDetailScreen.qml"),
         {},
         extraOf<new_download::NewDownLoadData>(QStringLiteral("NewDownLoadData")),
         {}},
    };
}

// The caller becomes the only owner of the router and decides how long it lives. Each call makes
// an independent one from a freshly built table, so two calls give two routers that share no
// table; code that must act on the same navigation has to be given the same router. A new page
// needs no change here, since a row added to routeTable() reaches the router by itself.
std::unique_ptr<Router> buildRouter()
{
    // Both arguments are evaluated before the Router is constructed, so the start page is whatever
    // Routes::initialRoute() answers at this moment. Anything that answer depends on has to be
    // ready before buildRouter() is called. The table is a temporary list that is given to the
    // constructor, and no copy of it stays behind in this function.
    return std::make_unique<Router>(routeTable(), Routes::initialRoute());
}

} // namespace zen
