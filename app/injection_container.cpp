/*
 * Builds the app's object graph as a table of recipes in the service locator `sl`. init stores
 * lambdas that look up their own dependencies when they run, so a lookup of a state holder pulls
 * in its use cases, their repository, its data source and at the bottom the HTTP client or the
 * preferences store. State holders are new for each lookup and share state through the singletons
 * beneath them. The platform services come in from the caller: defaultPlatformServices makes the
 * usual set, and its result is what init expects, so it has to run first.
 */
#include "injection_container.h"

#include "core/app_settings/app_settings.h"
#include "core/clock/clock.h"
#include "core/di/service_locator.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/theme/bloc/theme_bloc.h"
#include "core/util/custom_cache_manager.h"
#include "core/util/device.util.h"
#include "core/util/review_launcher.h"
#include "core/util/url_launcher.h"
#include "features/about/data/datasource/about.remote.datasource.h"
#include "features/about/data/repositories/about_repository.impl.h"
#include "features/about/domain/usecases/send_organisation_request.h"
#include "features/about/presentation/bloc/our_organization/our_organization_bloc.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/data/datasources/user_remote_datasource.h"
#include "features/auth/data/repositories/auth.repository.impl.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/create_new_password/create_new_password_bloc.h"
#include "features/auth/presentation/bloc/forget_password/forget_password_bloc.h"
#include "features/auth/presentation/bloc/login/login_bloc.h"
#include "features/auth/presentation/bloc/register/register_bloc.h"
#include "features/auth/presentation/bloc/verify_email/verify_email_bloc.h"
#include "features/auth/presentation/bloc/verify_phone/verify_phone_bloc.h"
#include "features/classroom/data/datasources/classroom_remote_datasource.h"
#include "features/classroom/data/repositories/classroom_repository_impl.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/players/bloc/class_video_player_bloc.h"
#include "features/classroom/players/bloc/class_youtube_player_dart_bloc.h"
#include "features/classroom/players/bloc/zoom_class_bloc.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_bloc.h"
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_bloc.h"
#include "features/classroom/presentation/bloc/course_content/course_content_levels.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_bloc.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_bloc.h"
#include "features/free_download/data/datasources/download_remote_datasource.h"
#include "features/free_download/data/repositories/download.repository.impl.h"
#include "features/free_download/domain/usecases/download_usecases.h"
#include "features/free_download/presentation/bloc/free_download_bloc.h"
#include "features/free_download/presentation/bloc/free_download_content/free_download_content_bloc.h"
#include "features/home/data/datasources/home_remote_datasource.h"
#include "features/home/data/repositories/home.repository.impl.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "features/modules/data/datasources/module_remote_datasource.h"
#include "features/modules/data/repositories/module_repository_impl.h"
#include "features/modules/domain/usecases/module_usecases.h"
#include "features/modules/presentation/bloc/checkout/checkout_bloc.h"
#include "features/modules/presentation/bloc/checkout_address/checkout_address_bloc.h"
#include "features/modules/presentation/bloc/modules/modules_bloc.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_bloc.h"
#include "features/my_transaction/data/datasource/transaction.remote.datasource.h"
#include "features/my_transaction/data/repositiories/transaction_repository.impl.h"
#include "features/my_transaction/domain/usecases/send_transaction_request.h"
#include "features/my_transaction/presentation/bloc/my_transaction_bloc.h"
#include "features/new_download/data/datasources/newdownload_remote_datasource.h"
#include "features/new_download/data/repositories/newdownload_repository_impl.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"
#include "features/new_download/presentation/bloc/download_category/download_category_bloc.h"
#include "features/new_download/presentation/bloc/download_content/download_content_bloc.h"
#include "features/new_download/presentation/bloc/new_download_bloc.h"
#include "features/notification/data/datasource/notifaction.remote.datasource.h"
#include "features/notification/data/repositories/notifaction_repository.impl.h"
#include "features/notification/domain/usecases/send_notifiction_request.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/online_test_series/data/datasources/series_content_datasource.h"
#include "features/online_test_series/data/repositories/series_repository_impl.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_bloc.h"
#include "features/online_test_series/presentation/bloc/content_level/content_levels.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_bloc.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_bloc.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_bloc.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "features/others/data/datasources/others_remote_datasource.h"
#include "features/others/data/repositories/others_repository_impl.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "features/others/presentation/bloc/changepassword/changepassword_bloc.h"
#include "features/others/presentation/bloc/help_request/help_request_bloc.h"
#include "features/others/presentation/bloc/profile/profile_bloc.h"
#include "features/others/presentation/bloc/reach_us/reach_us_bloc.h"
#include "features/others/presentation/image_picker.h"
#include "features/shared/media/data/yt_dlp_stream_resolver.h"
#include "features/shared/payment/payment_outbox.h"
#include "features/shared/payment/web_checkout_payment_gateway.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"

#include <stdexcept>

namespace zen {

using namespace zen::auth;
using namespace zen::home;
using namespace zen::series;
using namespace zen::classroom;
using namespace zen::free_download;
using namespace zen::new_download;
using namespace zen::about;
using namespace zen::notification;
using namespace zen::transaction;
using namespace zen::others;
using namespace zen::modules;

// No lookup happens while this function runs: each sl.get sits inside a lambda. That is why a
// recipe may name a type registered further down, and why lookups belong after init has returned.
// `services` is taken by value and its pointers are moved out. The launcher, picker, clock and
// payment gateway may be null and are then replaced by a default; the preferences, HTTP client and
// device information have no replacement here, so the caller must supply them.
void init(PlatformServices services)
{
    // Registration follows one table order: state holders (a new instance per lookup), then use
    // cases, repositories and data sources (each made once, at its first lookup), then the platform
    // services.
    sl.registerFactory<ThemeBloc>([] { return std::make_shared<ThemeBloc>(sl.get<DeviceUtil>()); });
    // The lambda captures nothing, so it can be kept and called long after init has returned; `sl`
    // is reached by name.
    sl.registerFactory<LoginBloc>([] {
        // Kept in a local so that one more lookup can run before the return. LoginUser has already
        // brought AuthRepository into being at this point, so that extra lookup adds no more than
        // the use case itself.
        auto bloc = std::make_shared<LoginBloc>(sl.get<PreferencesStore>(), sl.get<LoginUser>());
        sl.get<RequestChangeDevice>(); // resolved with every login holder, though it never calls it
        return bloc;
    });
    // A first lookup shows the whole chain: VerifyPhoneBloc asks for VerifyUserOtp, which asks for
    // AuthRepository, which asks for UserRemoteDataSource (then HttpClient) and
    // UserLocalDatasource (then PreferencesStore). A second lookup makes a new VerifyPhoneBloc and
    // reuses all the rest.
    sl.registerFactory<VerifyPhoneBloc>([] { return std::make_shared<VerifyPhoneBloc>(sl.get<VerifyUserOtp>()); });
    // GetCourseData is the same object that ProfileBloc receives, since use cases are singletons.
    sl.registerFactory<RegisterBloc>([] {
        return std::make_shared<RegisterBloc>(sl.get<RegisterNewUser>(), sl.get<GetCourseData>(),
                                              sl.get<PreferencesStore>());
    });
    // The three holders ForgetPasswordBloc, VerifyEmailBloc and CreateNewPasswordBloc get no
    // pointer to one another. What they have in common is beneath them: the one AuthRepository,
    // and for the first and the last also the one PreferencesStore.
    sl.registerFactory<ForgetPasswordBloc>(
        [] { return std::make_shared<ForgetPasswordBloc>(sl.get<ForgetUserPassword>(), sl.get<PreferencesStore>()); });
    // Takes VerifyForgetUserPassword, not the VerifyUserOtp of VerifyPhoneBloc; the two checks are
    // separate use cases on the same repository.
    sl.registerFactory<VerifyEmailBloc>(
        [] { return std::make_shared<VerifyEmailBloc>(sl.get<VerifyForgetUserPassword>()); });
    // Easily confused with ChangepasswordBloc below: this one goes through ChangeUserPassword to
    // AuthRepository, the other through SendUpdatepasswordRequest to OthersRepository. A change to
    // one path does not reach the other.
    sl.registerFactory<CreateNewPasswordBloc>([] {
        return std::make_shared<CreateNewPasswordBloc>(sl.get<ChangeUserPassword>(), sl.get<PreferencesStore>());
    });
    // Needs nothing from the locator. As a factory it gives a separate navigation state per
    // lookup, so code that must see the same state has to pass the pointer on instead of looking
    // it up again.
    sl.registerFactory<NavigationBloc>([] { return std::make_shared<NavigationBloc>(); });
    // Both use cases end at the same HomeRepository instance.
    sl.registerFactory<HomeBloc>([] {
        return std::make_shared<HomeBloc>(sl.get<PreferencesStore>(), sl.get<GetUserHomeData>(),
                                          sl.get<GetActiveMainCategoriesData>());
    });
    // cachedUserOrNone is given the dereferenced store, so the PreferencesStore lookup must not
    // yield null. The same holds for the other holders below that are made with a cached user.
    sl.registerFactory<ResultAnalysisBloc>([] {
        // The report's user is read once, when the holder is made.
        return std::make_shared<ResultAnalysisBloc>(sl.get<GetExamResult>(), sl.get<SubmitQuizFeedback>(),
                                                    cachedUserOrNone(*sl.get<PreferencesStore>()));
    });
    // Despite the word "series" in the use case, the list comes from ClassroomRepository, not from
    // SeriesRepository.
    sl.registerFactory<ClassroomCourseBloc>(
        [] { return std::make_shared<ClassroomCourseBloc>(sl.get<GetClassSeriesList>()); });
    // GetSubModulesData belongs to this holder; SubModuleBloc, registered near the end of the
    // holders, is given AddCourseToCart and a user instead.
    sl.registerFactory<ModulesBloc>([] { return std::make_shared<ModulesBloc>(sl.get<GetSubModulesData>()); });
    // Gets the cached user but not the store, so it has no store from here to read the user again.
    // After a change of user, a new lookup is needed to pick it up.
    sl.registerFactory<CheckoutAddressBloc>(
        [] { return std::make_shared<CheckoutAddressBloc>(cachedUserOrNone(*sl.get<PreferencesStore>())); });
    // Receives both the store and a user: the user is read when the holder is made, while the
    // store stays available for later reads. The outbox and the gateway are singletons shared with
    // BuyCourseBloc, so what one purchase screen starts there is visible to the other.
    sl.registerFactory<CheckoutBloc>([] {
        return std::make_shared<CheckoutBloc>(sl.get<PreferencesStore>(), sl.get<GeneratePaymentTokenData>(),
                                              sl.get<payment::PaymentOutbox>(), sl.get<payment::PaymentGateway>(),
                                              cachedUserOrNone(*sl.get<PreferencesStore>()));
    });
    // One of four holders served by OthersRepository, with HelpRequestBloc, ChangepasswordBloc and
    // ProfileBloc.
    sl.registerFactory<ReachUsBloc>([] { return std::make_shared<ReachUsBloc>(sl.get<GetRechesData>()); });
    sl.registerFactory<HelpRequestBloc>([] { return std::make_shared<HelpRequestBloc>(sl.get<SendHelpRequest>()); });
    // The two free-download holders rest on DownloadRepository. The similarly named
    // NewDownloadBloc, DownloadCategoryBloc and DownloadContentBloc rest on NewDownloadRepository,
    // which has its own data source.
    sl.registerFactory<FreeDownloadBloc>(
        [] { return std::make_shared<FreeDownloadBloc>(sl.get<GetDownloadCategoryData>()); });
    sl.registerFactory<FreeDownloadContentBloc>(
        [] { return std::make_shared<FreeDownloadContentBloc>(sl.get<GetDownloadContentData>()); });
    sl.registerFactory<OurOrganizationBloc>(
        [] { return std::make_shared<OurOrganizationBloc>(sl.get<SendOrganisationRequest>()); });
    sl.registerFactory<MyTransactionBloc>(
        [] { return std::make_shared<MyTransactionBloc>(sl.get<SendTransactionRequest>()); });
    // The type itself is the key of a registration, so lookups have to use this exact spelling,
    // NotifictionBloc.
    sl.registerFactory<NotifictionBloc>(
        [] { return std::make_shared<NotifictionBloc>(sl.get<SendNotifictionRequest>()); });
    // The store is passed along with the use case; SendUpdatepasswordRequest itself is made with
    // the repository alone.
    sl.registerFactory<ChangepasswordBloc>([] {
        return std::make_shared<ChangepasswordBloc>(sl.get<SendUpdatepasswordRequest>(), sl.get<PreferencesStore>());
    });
    // Draws on two repositories: the profile's reading, updating and deletion go to
    // OthersRepository, while GetCourseData goes to AuthRepository. The picker is the one chosen
    // further down from the platform services, so a picker handed to init reaches this holder
    // without any change here.
    sl.registerFactory<ProfileBloc>([] {
        return std::make_shared<ProfileBloc>(sl.get<GetProfileData>(), sl.get<UpdateProfileData>(),
                                             sl.get<GetCourseData>(), sl.get<DeleteUserAccount>(),
                                             sl.get<PreferencesStore>(), sl.get<ImagePicker>());
    });
    sl.registerFactory<NewDownloadBloc>([] { return std::make_shared<NewDownloadBloc>(sl.get<GetNewDownloadData>()); });
    // Unlike the class lists above, this one is fed from SeriesRepository.
    sl.registerFactory<GetseriesStateBloc>(
        [] { return std::make_shared<GetseriesStateBloc>(sl.get<GetUserSeriesContentData>()); });
    // Five use cases from three repositories meet here: the cart, the purchase and the student
    // session use ClassroomRepository, the detail uses HomeRepository, and the subscription uses
    // SeriesRepository.
    sl.registerFactory<CourseDetailBloc>([] {
        // Separate statements fix the order of the lookups; as arguments of one call their order
        // would be unspecified in C++. The constructor takes them in another order, with the
        // detail before the session, so the two lists should not be matched by position.
        auto addToCart = sl.get<AddCourseToCart>();
        auto buyNow = sl.get<BuyCourseNow>();
        auto startSession = sl.get<StartStudentSession>();
        auto getDetail = sl.get<GetClassSeriesDetail>();
        auto subscribe = sl.get<SubscribeTestSeries>();
        return std::make_shared<CourseDetailBloc>(addToCart, buyNow, getDetail, startSession,
                                                  sl.get<PreferencesStore>(), subscribe);
    });
    // The counterpart of CourseDetailBloc for test series. It gets the very same cart, purchase
    // and subscription objects, but GetTestSeriesDetail in place of GetClassSeriesDetail, and no
    // student session.
    sl.registerFactory<ContentDetailBloc>([] {
        return std::make_shared<ContentDetailBloc>(sl.get<GetTestSeriesDetail>(), sl.get<AddCourseToCart>(),
                                                   sl.get<BuyCourseNow>(), sl.get<SubscribeTestSeries>(),
                                                   sl.get<PreferencesStore>());
    });
    // This and the next three holders each take one use case, and all four use cases share
    // ClassroomRepository.
    sl.registerFactory<FreeCourseBloc>([] { return std::make_shared<FreeCourseBloc>(sl.get<GetGroupList>()); });
    // The names here do not line up word for word: TopicsBloc loads through GetUnitList, and
    // TopicUnitBloc below loads through GetTopicList. Both are lookups by type, so check the pair
    // before changing either.
    sl.registerFactory<TopicsBloc>([] { return std::make_shared<TopicsBloc>(sl.get<GetUnitList>()); });
    sl.registerFactory<TopicUnitBloc>([] { return std::make_shared<TopicUnitBloc>(sl.get<GetTopicList>()); });
    sl.registerFactory<TopicsVidioBloc>([] { return std::make_shared<TopicsVidioBloc>(sl.get<GetTopicVideos>()); });
    // The credentials come through ClassroomRepository too, so this holder needs no data source of
    // its own.
    sl.registerFactory<ZoomClassBloc>([] { return std::make_shared<ZoomClassBloc>(sl.get<GetZoomCredentials>()); });
    // Both player holders are made without dependencies, and a new one per lookup keeps the state
    // of two players apart.
    sl.registerFactory<ClassVideoPlayerBloc>([] { return std::make_shared<ClassVideoPlayerBloc>(); });
    sl.registerFactory<ClassYoutubePlayerDartBloc>([] { return std::make_shared<ClassYoutubePlayerDartBloc>(); });
    // The holder is spelled Subtopic and its use case SubTopic; as types are the keys, the
    // difference in capitals matters. This and the next two holders share SeriesRepository.
    sl.registerFactory<ContentSubtopicBloc>(
        [] { return std::make_shared<ContentSubtopicBloc>(sl.get<ContentSubTopicContentData>()); });
    sl.registerFactory<ContentTopicBloc>(
        [] { return std::make_shared<ContentTopicBloc>(sl.get<ContentTopicContentData>()); });
    sl.registerFactory<ContentTestBloc>(
        [] { return std::make_shared<ContentTestBloc>(sl.get<ContentTestContentData>()); });
    // TestAttempts is how this holder and OnlineTestBloc share data, as neither is given the
    // other. It has to stay a singleton: made per lookup, the test would get a different object
    // from the one the list was working with.
    sl.registerFactory<StartTestBloc>(
        [] { return std::make_shared<StartTestBloc>(sl.get<StartTestData>(), sl.get<TestAttempts>()); });
    sl.registerFactory<ExamInstructionBloc>(
        [] { return std::make_shared<ExamInstructionBloc>(sl.get<ExamInstructionData>()); });
    // The cached user sits fourth here, before TestAttempts, whereas in the other holders that
    // take a user it is the last argument.
    sl.registerFactory<OnlineTestBloc>([] {
        // The attempt's user is read once, when the holder is made.
        return std::make_shared<OnlineTestBloc>(sl.get<GetExamData>(), sl.get<ReportExamQuestion>(),
                                                sl.get<ValidateExam>(), cachedUserOrNone(*sl.get<PreferencesStore>()),
                                                sl.get<TestAttempts>());
    });
    // The job, exam and institute use cases are given in the same order here and in
    // DownloadContentBloc: categories in this holder, contents in the next. A new kind of download
    // needs an entry in both, plus its two use cases below.
    sl.registerFactory<DownloadCategoryBloc>([] {
        return std::make_shared<DownloadCategoryBloc>(sl.get<GetJobCategoryData>(), sl.get<GetExamCategoryData>(),
                                                      sl.get<GetInstituteCategoryData>());
    });
    sl.registerFactory<DownloadContentBloc>([] {
        return std::make_shared<DownloadContentBloc>(sl.get<GetJobsData>(), sl.get<GetExamsData>(),
                                                     sl.get<GetInstitutesData>());
    });

    // Takes what CheckoutBloc takes plus ApplyDiscountCode. A change to the outbox, the gateway or
    // the token use case therefore affects both purchase screens.
    sl.registerFactory<BuyCourseBloc>([] {
        return std::make_shared<BuyCourseBloc>(sl.get<PreferencesStore>(), sl.get<ApplyDiscountCode>(),
                                               sl.get<GeneratePaymentTokenData>(), sl.get<payment::PaymentOutbox>(),
                                               sl.get<payment::PaymentGateway>(),
                                               cachedUserOrNone(*sl.get<PreferencesStore>()));
    });
    // Adds to the cart through the same AddCourseToCart object as the two detail holders, hence
    // through ClassroomRepository and not ModuleRepository.
    sl.registerFactory<SubModuleBloc>([] {
        return std::make_shared<SubModuleBloc>(sl.get<AddCourseToCart>(),
                                               cachedUserOrNone(*sl.get<PreferencesStore>()));
    });

    // The outside-address launcher (http, https, mailto and tel only).
    auto launcher = services.urlLauncher ? std::move(services.urlLauncher) : std::make_shared<UrlLauncher>();
    // The launcher exists already, given or default, so this recipe just hands it out. The lambda
    // keeps its own shared_ptr copy, which holds the object alive after the local is gone.
    sl.registerLazySingleton<UrlLauncher>([launcher] { return launcher; });
    // The store review of "Rate This App": on the desktop, the store page through the launcher.
    sl.registerLazySingleton<ReviewLauncher>(
        [] { return std::make_shared<DesktopReviewLauncher>(sl.get<UrlLauncher>()); });
    // The profile's picture chooser (none given: the desktop's file dialog).
    auto picker = services.imagePicker ? std::move(services.imagePicker) : std::make_shared<FileDialogImagePicker>();
    // As with the launcher, the choice between the given picker and the default is made during
    // init, not at the first lookup.
    sl.registerLazySingleton<ImagePicker>([picker] { return picker; });
    // The video-hosting stream resolver: one per player, since each player closes its own.
    sl.registerFactory<media::StreamResolver>(
        [] { return std::make_shared<media::YtDlpStreamResolver>(AppSettings::current().ytDlpPath); });
    // The one clock of every timer a test must control (carousels, refreshes, countdowns).
    auto clock = services.clock ? std::move(services.clock) : std::make_shared<SystemClock>();
    // CustomCacheManager and PaymentOutbox take this clock when they are made and are made once,
    // so a test has to put its clock into `services` before init; registering another later would
    // not reach an outbox that already exists.
    sl.registerLazySingleton<Clock>([clock] { return clock; });
    // The video cache: one for the process, made at its first use and kept to the end, so that its
    // transfers outlive every screen.
    sl.registerLazySingleton<CustomCacheManager>([] {
        // The options are given by position and the clock is the second. A field added in front of
        // it would shift the values, so this line has to change together with Options.
        return std::make_shared<CustomCacheManager>(CustomCacheManager::Options{{}, sl.get<Clock>(), {}});
    });
    // The payment gateway of both purchase screens: one, so one checkout is open at a time.
    auto gateway = std::move(services.paymentGateway);
    // The return type is spelled out because the two returns have different pointer types, from
    // which a lambda can't deduce one. Unlike the launcher, picker and clock, the default gateway
    // is not made during init but at the first lookup, normally when a purchase holder is made.
    sl.registerLazySingleton<payment::PaymentGateway>([gateway]() -> std::shared_ptr<payment::PaymentGateway> {
        if (gateway)
            return gateway;
        // The checkout address and the allowed hosts are read from the settings at that first
        // lookup, and the one gateway is built with them; later lookups return the same object
        // without reading the settings again.
        return std::make_shared<payment::WebCheckoutPaymentGateway>(AppSettings::current().paymentCheckoutUrl,
                                                                    AppSettings::current().paymentGatewayHosts);
    });
    // The payment reports that wait for the service's verdict: one outbox for the process, so that a
    // report outlives the screen that sent it.
    sl.registerLazySingleton<payment::PaymentOutbox>([] {
        // The outbox sends through UpdatePaymentResponse, so a report travels by way of
        // ClassroomRepository to the HTTP client. Init does not make the outbox: it comes into
        // being when something first looks it up, such as CheckoutBloc or BuyCourseBloc.
        return std::make_shared<payment::PaymentOutbox>(sl.get<PreferencesStore>(), sl.get<UpdatePaymentResponse>(),
                                                        sl.get<Clock>());
    });

    // Use cases.
    sl.registerLazySingleton<DeleteUserAccount>(
        [] { return std::make_shared<DeleteUserAccount>(sl.get<OthersRepository>()); });
    // Like the other use cases it is one object for all screens, so per-screen state does not
    // belong in a use case; it would leak from one holder to the next.
    sl.registerLazySingleton<SubmitQuizFeedback>(
        [] { return std::make_shared<SubmitQuizFeedback>(sl.get<SeriesRepository>()); });
    // None of the state holders above is given this use case. They receive PaymentOutbox, which is
    // built with it, so the reports of both purchase screens pass through one place.
    sl.registerLazySingleton<UpdatePaymentResponse>(
        [] { return std::make_shared<UpdatePaymentResponse>(sl.get<ClassroomRepository>()); });
    // Used by both purchase holders before a payment, whereas the verdict afterwards is handled
    // through the outbox.
    sl.registerLazySingleton<GeneratePaymentTokenData>(
        [] { return std::make_shared<GeneratePaymentTokenData>(sl.get<ClassroomRepository>()); });
    // Goes to BuyCourseBloc alone; CheckoutBloc is made without it.
    sl.registerLazySingleton<ApplyDiscountCode>(
        [] { return std::make_shared<ApplyDiscountCode>(sl.get<ClassroomRepository>()); });
    // The detail of a test series comes from HomeRepository, not from SeriesRepository, which
    // serves its contents and exams.
    sl.registerLazySingleton<GetTestSeriesDetail>(
        [] { return std::make_shared<GetTestSeriesDetail>(sl.get<HomeRepository>()); });
    // Likewise from HomeRepository, although the list of class series comes from
    // ClassroomRepository. Replacing ClassroomRepository in a test therefore leaves this call on
    // the real path.
    sl.registerLazySingleton<GetClassSeriesDetail>(
        [] { return std::make_shared<GetClassSeriesDetail>(sl.get<HomeRepository>()); });
    sl.registerLazySingleton<GetUserData>([] { return std::make_shared<GetUserData>(sl.get<AuthRepository>()); });
    sl.registerLazySingleton<LoginUser>([] { return std::make_shared<LoginUser>(sl.get<AuthRepository>()); });
    // Sits with the sign-in use cases because registration needs the courses; the profile screen
    // borrows it from here.
    sl.registerLazySingleton<GetCourseData>([] { return std::make_shared<GetCourseData>(sl.get<AuthRepository>()); });
    sl.registerLazySingleton<RegisterNewUser>(
        [] { return std::make_shared<RegisterNewUser>(sl.get<AuthRepository>()); });
    // AuthRepository is looked up when this use case is first made, and the pointer is then kept.
    // A repository registered later would not reach a use case that exists already.
    sl.registerLazySingleton<VerifyUserOtp>([] { return std::make_shared<VerifyUserOtp>(sl.get<AuthRepository>()); });
    sl.registerLazySingleton<ForgetUserPassword>(
        [] { return std::make_shared<ForgetUserPassword>(sl.get<AuthRepository>()); });
    sl.registerLazySingleton<VerifyForgetUserPassword>(
        [] { return std::make_shared<VerifyForgetUserPassword>(sl.get<AuthRepository>()); });
    sl.registerLazySingleton<ChangeUserPassword>(
        [] { return std::make_shared<ChangeUserPassword>(sl.get<AuthRepository>()); });
    // LoginBloc's recipe resolves this use case but does not pass it on, so code that wants to
    // call it has to look it up for itself.
    sl.registerLazySingleton<RequestChangeDevice>(
        [] { return std::make_shared<RequestChangeDevice>(sl.get<AuthRepository>()); });
    // HomeRepository has four use cases: this one, the main categories below, and the two series
    // details above.
    sl.registerLazySingleton<GetUserHomeData>(
        [] { return std::make_shared<GetUserHomeData>(sl.get<HomeRepository>()); });
    sl.registerLazySingleton<GetActiveMainCategoriesData>(
        [] { return std::make_shared<GetActiveMainCategoriesData>(sl.get<HomeRepository>()); });
    sl.registerLazySingleton<GetClassSeriesList>(
        [] { return std::make_shared<GetClassSeriesList>(sl.get<ClassroomRepository>()); });
    // Shared by three holders: CourseDetailBloc, ContentDetailBloc and SubModuleBloc.
    sl.registerLazySingleton<AddCourseToCart>(
        [] { return std::make_shared<AddCourseToCart>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<GetZoomCredentials>(
        [] { return std::make_shared<GetZoomCredentials>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<GetDownloadCategoryData>(
        [] { return std::make_shared<GetDownloadCategoryData>(sl.get<DownloadRepository>()); });
    sl.registerLazySingleton<GetDownloadContentData>(
        [] { return std::make_shared<GetDownloadContentData>(sl.get<DownloadRepository>()); });
    // The GetUser prefix suggests the account, but the data comes from SeriesRepository.
    sl.registerLazySingleton<GetUserSeriesContentData>(
        [] { return std::make_shared<GetUserSeriesContentData>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<GetSubModulesData>(
        [] { return std::make_shared<GetSubModulesData>(sl.get<ModuleRepository>()); });
    // The key is spelled GetReches although the holder it serves is ReachUsBloc; searching for one
    // name does not find the other.
    sl.registerLazySingleton<GetRechesData>([] { return std::make_shared<GetRechesData>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<SendHelpRequest>(
        [] { return std::make_shared<SendHelpRequest>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<SendUpdatepasswordRequest>(
        [] { return std::make_shared<SendUpdatepasswordRequest>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<SendOrganisationRequest>(
        [] { return std::make_shared<SendOrganisationRequest>(sl.get<AboutRepository>()); });
    sl.registerLazySingleton<SendTransactionRequest>(
        [] { return std::make_shared<SendTransactionRequest>(sl.get<TransactionRepository>()); });
    sl.registerLazySingleton<SendNotifictionRequest>(
        [] { return std::make_shared<SendNotifictionRequest>(sl.get<NotifictionRepository>()); });
    sl.registerLazySingleton<GetProfileData>(
        [] { return std::make_shared<GetProfileData>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<UpdateProfileData>(
        [] { return std::make_shared<UpdateProfileData>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<UpdateProfileImage>(
        [] { return std::make_shared<UpdateProfileImage>(sl.get<OthersRepository>()); });
    sl.registerLazySingleton<GetNewDownloadData>(
        [] { return std::make_shared<GetNewDownloadData>(sl.get<NewDownloadRepository>()); });
    // First of the four use cases behind the free-course, topic, unit and video holders. They know
    // nothing of each other: which group or unit is wanted has to come from the holder that calls
    // them.
    sl.registerLazySingleton<GetGroupList>(
        [] { return std::make_shared<GetGroupList>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<GetUnitList>([] { return std::make_shared<GetUnitList>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<GetTopicList>(
        [] { return std::make_shared<GetTopicList>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<GetTopicVideos>(
        [] { return std::make_shared<GetTopicVideos>(sl.get<ClassroomRepository>()); });
    // Serves ContentSubtopicBloc. The sub-topic, topic and test levels each have a use case of
    // their own, so a change in how one level loads can stay within one class.
    sl.registerLazySingleton<ContentSubTopicContentData>(
        [] { return std::make_shared<ContentSubTopicContentData>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<ContentTopicContentData>(
        [] { return std::make_shared<ContentTopicContentData>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<ContentTestContentData>(
        [] { return std::make_shared<ContentTestContentData>(sl.get<SeriesRepository>()); });
    // One object with two users: StartTestBloc gets it directly, and TestAttempts is built on it.
    sl.registerLazySingleton<StartTestData>([] { return std::make_shared<StartTestData>(sl.get<SeriesRepository>()); });
    // What the start-test lists showed, for the tests opened from them.
    sl.registerLazySingleton<TestAttempts>([] { return std::make_shared<TestAttempts>(sl.get<StartTestData>()); });
    sl.registerLazySingleton<ExamInstructionData>(
        [] { return std::make_shared<ExamInstructionData>(sl.get<SeriesRepository>()); });
    // Needed by both detail holders, for classes and for test series alike, yet it is served by
    // SeriesRepository in both cases.
    sl.registerLazySingleton<SubscribeTestSeries>(
        [] { return std::make_shared<SubscribeTestSeries>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<ReportExamQuestion>(
        [] { return std::make_shared<ReportExamQuestion>(sl.get<SeriesRepository>()); });
    // Loading an exam, validating it and fetching its result are three separate use cases.
    // OnlineTestBloc has the first two and ResultAnalysisBloc the third, so the way from test to
    // result crosses two holders joined by SeriesRepository.
    sl.registerLazySingleton<GetExamData>([] { return std::make_shared<GetExamData>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<ValidateExam>([] { return std::make_shared<ValidateExam>(sl.get<SeriesRepository>()); });
    sl.registerLazySingleton<GetExamResult>([] { return std::make_shared<GetExamResult>(sl.get<SeriesRepository>()); });
    // With GetNewDownloadData above, the six that start here are all the use cases of
    // NewDownloadRepository: three for categories, then three for contents.
    sl.registerLazySingleton<GetJobCategoryData>(
        [] { return std::make_shared<GetJobCategoryData>(sl.get<NewDownloadRepository>()); });
    sl.registerLazySingleton<GetExamCategoryData>(
        [] { return std::make_shared<GetExamCategoryData>(sl.get<NewDownloadRepository>()); });
    sl.registerLazySingleton<GetInstituteCategoryData>(
        [] { return std::make_shared<GetInstituteCategoryData>(sl.get<NewDownloadRepository>()); });
    sl.registerLazySingleton<GetJobsData>(
        [] { return std::make_shared<GetJobsData>(sl.get<NewDownloadRepository>()); });
    sl.registerLazySingleton<GetExamsData>(
        [] { return std::make_shared<GetExamsData>(sl.get<NewDownloadRepository>()); });
    sl.registerLazySingleton<GetInstitutesData>(
        [] { return std::make_shared<GetInstitutesData>(sl.get<NewDownloadRepository>()); });
    // Registered apart from the other classroom use cases but built on the same
    // ClassroomRepository; the position in the table has no effect.
    sl.registerLazySingleton<BuyCourseNow>(
        [] { return std::make_shared<BuyCourseNow>(sl.get<ClassroomRepository>()); });
    sl.registerLazySingleton<StartStudentSession>(
        [] { return std::make_shared<StartStudentSession>(sl.get<ClassroomRepository>()); });

    // Repositories.
    sl.registerLazySingleton<AuthRepository>([] {
        // The one repository here with two sources, remote and local, which lets it combine the
        // service with what is stored on the device. It is registered under the interface, so a
        // lookup of AuthRepositoryImpl would not be served by this entry.
        return std::make_shared<AuthRepositoryImpl>(sl.get<UserRemoteDataSource>(), sl.get<UserLocalDatasource>());
    });
    // Use cases ask for the interface, so this is the one place that picks the implementation. A
    // different one can be put in here without touching the use cases or the holders.
    sl.registerLazySingleton<HomeRepository>(
        [] { return std::make_shared<HomeRepositoryImpl>(sl.get<HomeRemoteDataSource>()); });
    // The widest of the repositories: class lists, topics and videos, the cart, discounts,
    // payments and Zoom credentials all pass through it.
    sl.registerLazySingleton<ClassroomRepository>(
        [] { return std::make_shared<ClassroomRepositoryImpl>(sl.get<ClassroomRemoteDataSource>()); });
    sl.registerLazySingleton<DownloadRepository>(
        [] { return std::make_shared<DownloadRepositoryImpl>(sl.get<DownloadRemoteDataSource>()); });
    // Its data source has no "Remote" in its name, but its implementation is built on the HTTP
    // client like the remote ones.
    sl.registerLazySingleton<SeriesRepository>(
        [] { return std::make_shared<SeriesRepositoryImpl>(sl.get<SeriesContentDataSource>()); });
    sl.registerLazySingleton<ModuleRepository>(
        [] { return std::make_shared<ModuleRepositoryImpl>(sl.get<ModuleRemoteDataSource>()); });
    sl.registerLazySingleton<OthersRepository>(
        [] { return std::make_shared<OthersRepositoryImpl>(sl.get<OthersRemoteDataSource>()); });
    sl.registerLazySingleton<AboutRepository>(
        [] { return std::make_shared<AboutRepositoryImpl>(sl.get<AboutRemoteDataSource>()); });
    sl.registerLazySingleton<TransactionRepository>(
        [] { return std::make_shared<TransactionRepositoryImpl>(sl.get<TransactionRemoteDataSource>()); });
    // The odd spelling runs through the holder, the repository and the data source alike, so a
    // rename has to cover all of them together.
    sl.registerLazySingleton<NotifictionRepository>(
        [] { return std::make_shared<NotifictionRepositoryImpl>(sl.get<NotifictionRemoteDataSource>()); });
    sl.registerLazySingleton<NewDownloadRepository>(
        [] { return std::make_shared<NewDownloadRepositoryImpl>(sl.get<NewDownloadRemoteDataSource>()); });

    // Data sources.
    sl.registerLazySingleton<UserRemoteDataSource>(
        [] { return std::make_shared<UserRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    // The one data source built on the preferences instead of the HTTP client. It works on the
    // same store object that the state holders receive, so the repository and the holders do not
    // have separate copies of the settings. Note the lower-case s in Datasource, unlike the other
    // keys.
    sl.registerLazySingleton<UserLocalDatasource>(
        [] { return std::make_shared<UserLocalDatasourceImpl>(sl.get<PreferencesStore>()); });
    // This and the other remote sources share one HttpClient, so a setting changed on that object
    // would affect the requests of all features.
    sl.registerLazySingleton<HomeRemoteDataSource>(
        [] { return std::make_shared<HomeRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<ClassroomRemoteDataSource>(
        [] { return std::make_shared<ClassroomRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<DownloadRemoteDataSource>(
        [] { return std::make_shared<DownloadRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    // Everything that SeriesRepository offers, from the content lists to the exam results, reaches
    // the service through this one object.
    sl.registerLazySingleton<SeriesContentDataSource>(
        [] { return std::make_shared<SeriesContentDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<ModuleRemoteDataSource>(
        [] { return std::make_shared<ModuleRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<OthersRemoteDataSource>(
        [] { return std::make_shared<OthersRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<AboutRemoteDataSource>(
        [] { return std::make_shared<AboutRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<TransactionRemoteDataSource>(
        [] { return std::make_shared<TransactionRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<NotifictionRemoteDataSource>(
        [] { return std::make_shared<NotifictionRemoteDataSourceImpl>(sl.get<HttpClient>()); });
    sl.registerLazySingleton<NewDownloadRemoteDataSource>(
        [] { return std::make_shared<NewDownloadRemoteDataSourceImpl>(sl.get<HttpClient>()); });

    // ThemeBloc's only dependency. DeviceInfoService is registered a few lines further down, which
    // works because this lambda runs at a lookup and not here.
    sl.registerLazySingleton<DeviceUtil>(
        [] { return std::make_shared<DeviceUtilImpl>(sl.get<DeviceInfoService>(), sl.get<PreferencesStore>()); });

    // The opened preferences store, the HTTP client, the device-information service.
    sl.registerInstance<PreferencesStore>(std::move(services.preferences));
    // Moved into a local first, since the lambda can't refer to the parameter after init has
    // returned; it then copies the pointer. There is no check or default: a null client would be
    // handed on to all the remote data sources.
    auto http = std::move(services.httpClient);
    // Although registered as lazy, the client was made by the caller before init. What is lazy is
    // just the first call of the lambda.
    sl.registerLazySingleton<HttpClient>([http] { return http; });
    // The same steps as for the client, and again with no default when it is null.
    auto info = std::move(services.deviceInfo);
    sl.registerLazySingleton<DeviceInfoService>([info] { return info; });
}

// Makes the services for a normal run, with `serviceHost` passed to the HTTP client. It returns a
// complete set or throws, so the caller has to be ready for an exception before init is reached.
PlatformServices defaultPlatformServices(const QUrl &serviceHost)
{
    // Held as the concrete type because it has to be opened here; init registers the store as it
    // is and does not open it.
    auto store = std::make_shared<SettingsPreferencesStore>();
    // Checked before anything else is made, so a failure leaves no HTTP client or device service
    // behind. The path goes into the message to show which store failed.
    if (!store->open())
        throw std::runtime_error("The preferences store can't be opened: " +
                                 SettingsPreferencesStore::defaultPath().toStdString());
    // Filled by position: preferences, HTTP client, device information. The launcher, picker,
    // clock and gateway are not given, and where they are null init uses its own defaults.
    return {store, std::make_shared<QtHttpClient>(serviceHost), std::make_shared<SystemDeviceInfoService>()};
}

} // namespace zen
