/*
 * Runs the dashboard's events and publishes their results through subjects and states. Loading the
 * user publishes the cached record and then queues the dashboard load, which takes its user id
 * from that subject. A reply first updates its subject, whose signal refills the list models and
 * notifies QML, and then becomes a state. Dashboard and category requests are numbered separately,
 * so a late reply is dropped when a newer request of its own kind exists.
 */
#include "home_bloc.h"

#include "core/network/api_request.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::home {

HomeBloc::HomeBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<GetUserHomeData> getUserHomeData,
                   std::shared_ptr<GetActiveMainCategoriesData> getActiveMainCategoriesData, QObject *parent)
    : BlocBase(parent),
      Bloc(homebloc::HomeInitial{}),
      m_prefs(std::move(prefs)),
      m_getUserHomeData(std::move(getUserHomeData)),
      m_getActiveMainCategoriesData(std::move(getActiveMainCategoriesData))
{
    // Must stay ahead of the next connection: directly connected slots run in the order they were
    // connected, so the list models already hold the new rows when QML hears homeResponseChanged.
    connect(&homeResponse, &SubjectSignals::changed, this, &HomeBloc::showDashboardLists);
    connect(&homeResponse, &SubjectSignals::changed, this, &HomeBloc::homeResponseChanged);
    connect(&mainCategories, &SubjectSignals::changed, this, &HomeBloc::mainCategoriesChanged);
    connect(&user, &SubjectSignals::changed, this, &HomeBloc::userChanged);
    connect(&upperSliderIndex, &SubjectSignals::changed, this, &HomeBloc::upperSliderIndexChanged);
    connect(&rankAchieverSliderIndex, &SubjectSignals::changed, this, &HomeBloc::rankAchieverSliderIndexChanged);
    connect(&trendingSliderIndex, &SubjectSignals::changed, this, &HomeBloc::trendingSliderIndexChanged);
    connect(&successSliderIndex, &SubjectSignals::changed, this, &HomeBloc::successSliderIndexChanged);
    connect(&helpSliderIndex, &SubjectSignals::changed, this, &HomeBloc::helpSliderIndexChanged);

    // Each index event writes its own carousel's subject and nothing else; no state is emitted.
    on<homebloc::UpperSliderIndexChange>(
        [this](const homebloc::UpperSliderIndexChange &e) { upperSliderIndex.add(e.index); });
    on<homebloc::RankAchieverSliderIndexChange>(
        [this](const homebloc::RankAchieverSliderIndexChange &e) { rankAchieverSliderIndex.add(e.index); });
    on<homebloc::TrendingSliderIndexChange>(
        [this](const homebloc::TrendingSliderIndexChange &e) { trendingSliderIndex.add(e.index); });
    on<homebloc::SuccessSliderIndexChange>(
        [this](const homebloc::SuccessSliderIndexChange &e) { successSliderIndex.add(e.index); });
    on<homebloc::HelpSliderIndexChange>(
        [this](const homebloc::HelpSliderIndexChange &e) { helpSliderIndex.add(e.index); });
    on<homebloc::LoadUserData>([this](const homebloc::LoadUserData &) {
        // The guarded read: a damaged entry counts as nobody (and is logged there).
        std::optional<auth::UserModel> cached = m_prefs ? auth::cachedUserOrNone(*m_prefs) : std::nullopt;
        qCDebug(lcState).noquote() << "UserData: " +
                                          (cached ? maskedBodyText(cached->toJson()) : QStringLiteral("null"));
        // Published before the dashboard load is queued, since homeBodyUserId reads this subject,
        // and after the log line, since the move gives up the contents of cached.
        user.add(std::move(cached));
        // Queued even when nobody is cached; the request then carries the user id "0".
        add(homebloc::LoadHomeData{});
    });
    on<homebloc::LoadHomeData>([this](const homebloc::LoadHomeData &) { loadHomeData(); });
    on<homebloc::LoadMainCategories>([this](const homebloc::LoadMainCategories &e) { loadCategories(e.type); });
}

HomeBloc::~HomeBloc() = default;

QString HomeBloc::homeBodyUserId() const
{
    // Two levels can be empty: the subject before the first read, and its value when the read
    // found nobody. Both give "0", as does a user without an id below.
    if (!user.hasValue() || !user.value()->has_value())
        return QStringLiteral("0");
    const auth::UserModel &u = **user.value();
    return u.id ? *u.id : QStringLiteral("0");
}

void HomeBloc::loadHomeData()
{
    emitState(homebloc::Loading{});
    HomeBody body{homeBodyUserId(), QStringLiteral("windows"),
                  m_prefs ? deviceIdOr(*m_prefs, QStringLiteral("Not Detected")) : QStringLiteral("Not Detected")};
    // The number is taken before the call and captured by value. If two loads take 1 and 2, the
    // reply to 1 finds the counter at 2 and returns without touching a subject or a state.
    const quint64 request = ++m_homeRequest;
    await(m_getUserHomeData->call(std::move(body)), [this, request](const Result<HomeResponse> &result) {
        if (request != m_homeRequest) {
            qCDebug(lcState) << "HomeBloc: a newer dashboard request replaced this one; its reply is dropped";
            return;
        }
        emitState(eitherLoadedOrErrorState(result));
    });
}

void HomeBloc::loadCategories(const QString &type)
{
    emitState(homebloc::Loading{});
    // A counter apart from the dashboard's, so loading categories doesn't discard a dashboard
    // reply still on its way.
    const quint64 request = ++m_categoriesRequest;
    // The type is captured as a copy, because the event that the parameter refers to may be gone
    // when the reply arrives.
    await(m_getActiveMainCategoriesData->call(MainCategoriesBody{type}),
          [this, request, type](const Result<MainCategoriesResponse> &result) {
              if (request != m_categoriesRequest) {
                  qCDebug(lcState) << "HomeBloc: a newer category request replaced this one; its reply is dropped";
                  return;
              }
              emitState(eitherLoadedMainCategoriesOrErrorState(result, type));
          });
}

homebloc::HomeState HomeBloc::eitherLoadedOrErrorState(const Result<HomeResponse> &result)
{
    if (result.hasValue()) {
        // The subject is written before the state is returned, so whoever reacts to Loaded finds
        // the lists already filled.
        homeResponse.add(result.value());
        return homebloc::Loaded{result.value()};
    }
    if (result.isFailure()) {
        // A failure clears the dashboard: hasHomeResponse becomes true, hasDashboard false, and
        // the lists empty.
        homeResponse.add(std::nullopt);
        const Failure &f = result.failure();
        // Picked out before the general mapping, which would turn this kind into "Unexpected
        // error".
        if (f.kind() == Failure::Kind::UnAuthorized)
            return homebloc::ExpireSession{f.message()};
        return homebloc::Error{mapFailureToMessage(f)};
    }
    // An escaped error: the first load shows its "Try again"; a dashboard already shown stays.
    qCCritical(lcState).noquote() << "HomeBloc: the dashboard request failed:" << result.escaped().message;
    // Writes none just when the subject has no value yet, which makes hasHomeResponse true; an
    // earlier value, be it a dashboard or none, is kept.
    if (!homeResponse.hasValue())
        homeResponse.add(std::nullopt);
    return homebloc::Error{mapFailureToMessage(result.escaped().toFailure())};
}

homebloc::HomeState HomeBloc::eitherLoadedMainCategoriesOrErrorState(const Result<MainCategoriesResponse> &result,
                                                                     const QString &type)
{
    if (result.hasValue()) {
        mainCategories.add(result.value());
        // The state carries just the requested type; the categories themselves are read from the
        // subject written above.
        return homebloc::LoadedCategories{type};
    }
    // Only an escaped error is logged here. Both kinds then take the same path, as
    // failureOrEscaped yields a Failure for either.
    if (result.isEscaped())
        qCCritical(lcState).noquote() << "HomeBloc: the category request failed:" << result.escaped().message;
    // The categories and the dashboard keep what they hold.
    return homebloc::Error{mapFailureToMessage(result.failureOrEscaped())};
}

QString HomeBloc::mapFailureToMessage(const Failure &failure)
{
    switch (failure.kind()) {
    case Failure::Kind::Internet:
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
        return failure.message();
    default:
        return QStringLiteral("Unexpected error");
    }
}

void HomeBloc::showDashboardLists()
{
    const std::optional<HomeResponse> &latest = homeResponse.valueOr(std::nullopt);
    // No value yet, a failed load and a reply without "data" all become an empty HomeData, so the
    // five calls below also clear the rows of an earlier dashboard.
    const HomeData data = latest && latest->data ? *latest->data : HomeData{};
    m_topSlider.setItems(data.topSlider.value_or(QList<Slider>()));
    m_rankAchievers.setItems(data.rankAchievers.value_or(QList<Course>()));
    m_trendingCourses.setItems(data.trendingCourses.value_or(QList<Course>()));
    m_successMantra.setItems(data.successMantra.value_or(QList<Slider>()));
    m_helpSection.setItems(data.helpSection.value_or(QList<Slider>()));
}

QVariant HomeBloc::mainCategoriesValue() const
{
    // Before the first reply the result is an invalid QVariant, which QML sees as undefined.
    return mainCategories.hasValue() ? QVariant::fromValue(*mainCategories.value()) : QVariant();
}

QVariantMap HomeBloc::userMap() const
{
    QVariantMap m;
    if (!hasUser())
        return m;
    const Json j = (*user.value())->toJson();
    // Each key of the user's JSON is kept, but a value that isn't text, such as a number or null,
    // becomes an invalid QVariant.
    for (auto it = j.begin(); it != j.end(); ++it)
        m.insert(toQString(it.key()),
                 it.value().is_string() ? QVariant(toQString(it.value().get<std::string>())) : QVariant());
    return m;
}

} // namespace zen::home
