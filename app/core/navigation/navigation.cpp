#include "navigation.h"

#include "core/navigation/routes.h"
#include "features/about/presentation/bloc/our_organization/our_organization_bloc.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_bloc.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_bloc.h"
#include "features/auth/presentation/bloc/login/login_bloc.h"
#include "features/auth/presentation/bloc/register/register_bloc.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_bloc.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_bloc.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "features/my_transaction/presentation/bloc/my_transaction_bloc.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_bloc.h"
#include "features/online_test_series/presentation/bloc/content_level/content_levels.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_bloc.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_bloc.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"

namespace zen {

namespace {
QUrl qml(const char *path)
{
    return QUrl(QString::fromLatin1(path));
}

// A page of the about section: a child of the index, with a new page holder per visit.
RouteDef aboutPage(const char *name, const char *screen)
{
    return {name, "about", qml(screen), {}, noExtra(), provide<about::OurOrganizationBloc>()};
}
} // namespace

// One row per route, parents before their children, children in the order they are listed:
//   name, parent, screen, query keys with defaults, extra object, state holder.
// A screen declares one property per query key (named like the key; "id" as `idValue`, or the name
// the key's third field gives), `extra` when the row takes an extra object and `bloc` when the row
// provides a state holder. Rows are added with their screens.
QList<RouteDef> routeTable()
{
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
        {"notification",
         "/root",
         qml("qrc:/qt/qml/Zenvaro/Notification/NotificationScreen.qml"),
         {},
         noExtra(),
         provide<notification::NotifictionBloc>()},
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
    };
}

std::unique_ptr<Router> buildRouter()
{
    return std::make_unique<Router>(routeTable(), Routes::initialRoute());
}

} // namespace zen
