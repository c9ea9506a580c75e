#pragma once
// The holder of the root screen and everything under it (the dashboard, its sections and the
// drawer): it reads the cached user, loads the dashboard, loads the main categories of one kind on
// request and keeps the page index of each of the five dashboard carousels.
//
// Eight replaying subjects, none seeded: `user`, `mainCategories`, `homeResponse` and the five
// index subjects. QML reads them through the has.../value properties below and the dashboard's
// lists through the list models; the route extras (the categories, a list of courses or slides, one
// slide) are the C++ values themselves.
//
// Requests of one kind replace each other: the reply of a dashboard (or category) request that a
// newer one of the same kind replaced is dropped. An error that no failure stands for (no
// connection, a time-out, a reply that isn't JSON of the right types) ends in Error like a failure.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/data/models/user_model.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/home/presentation/bloc/home/home_event.h"
#include "features/home/presentation/bloc/home/home_state.h"
#include "features/home/presentation/models/home_list_models.h"

#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::home {

class HomeBloc : public zen::BlocBase, public zen::Bloc<HomeBloc, homebloc::HomeEvent, homebloc::HomeState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // `homeResponse`: hasHomeResponse once any dashboard request ended; hasDashboard while its latest
    // value is a dashboard (not none).
    Q_PROPERTY(bool hasHomeResponse READ hasHomeResponse NOTIFY homeResponseChanged)
    Q_PROPERTY(bool hasDashboard READ hasDashboard NOTIFY homeResponseChanged)
    // `mainCategories`: the latest MainCategoriesResponse (a route's extra); invalid before the first.
    Q_PROPERTY(bool hasMainCategories READ hasMainCategories NOTIFY mainCategoriesChanged)
    Q_PROPERTY(QVariant mainCategories READ mainCategoriesValue NOTIFY mainCategoriesChanged)
    // `user`: the cached user as NavigationBloc shows it (a map of its texts; empty for nobody).
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QVariantMap user READ userMap NOTIFY userChanged)
    // The carousels' pages: 0 while their subject has no value.
    Q_PROPERTY(bool hasUpperSliderIndex READ hasUpperSliderIndex NOTIFY upperSliderIndexChanged)
    Q_PROPERTY(int upperSliderIndex READ upperSliderIndexValue NOTIFY upperSliderIndexChanged)
    Q_PROPERTY(bool hasRankAchieverSliderIndex READ hasRankAchieverSliderIndex NOTIFY rankAchieverSliderIndexChanged)
    Q_PROPERTY(int rankAchieverSliderIndex READ rankAchieverSliderIndexValue NOTIFY rankAchieverSliderIndexChanged)
    Q_PROPERTY(bool hasTrendingSliderIndex READ hasTrendingSliderIndex NOTIFY trendingSliderIndexChanged)
    Q_PROPERTY(int trendingSliderIndex READ trendingSliderIndexValue NOTIFY trendingSliderIndexChanged)
    Q_PROPERTY(bool hasSuccessSliderIndex READ hasSuccessSliderIndex NOTIFY successSliderIndexChanged)
    Q_PROPERTY(int successSliderIndex READ successSliderIndexValue NOTIFY successSliderIndexChanged)
    Q_PROPERTY(bool hasHelpSliderIndex READ hasHelpSliderIndex NOTIFY helpSliderIndexChanged)
    Q_PROPERTY(int helpSliderIndex READ helpSliderIndexValue NOTIFY helpSliderIndexChanged)
    // The lists of the latest dashboard (empty when it has none, or there is no dashboard).
    Q_PROPERTY(zen::home::SliderListModel *topSlider READ topSlider CONSTANT)
    Q_PROPERTY(zen::home::CourseListModel *rankAchievers READ rankAchievers CONSTANT)
    Q_PROPERTY(zen::home::CourseListModel *trendingCourses READ trendingCourses CONSTANT)
    Q_PROPERTY(zen::home::SliderListModel *successMantra READ successMantra CONSTANT)
    Q_PROPERTY(zen::home::SliderListModel *helpSection READ helpSection CONSTANT)

public:
    enum class Kind { HomeInitial, Loading, Loaded, LoadedCategories, Error, ExpireSession };
    Q_ENUM(Kind)

    // In the order the service locator looks them up.
    HomeBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<GetUserHomeData> getUserHomeData,
             std::shared_ptr<GetActiveMainCategoriesData> getActiveMainCategoriesData, QObject *parent = nullptr);
    ~HomeBloc() override;

    ReplaySubject<std::optional<auth::UserModel>> user;
    ReplaySubject<MainCategoriesResponse> mainCategories;
    ReplaySubject<std::optional<HomeResponse>> homeResponse;
    ReplaySubject<int> upperSliderIndex;
    ReplaySubject<int> rankAchieverSliderIndex;
    ReplaySubject<int> trendingSliderIndex;
    ReplaySubject<int> successSliderIndex;
    ReplaySubject<int> helpSliderIndex;

    bool hasHomeResponse() const { return homeResponse.hasValue(); }
    bool hasDashboard() const { return homeResponse.hasValue() && homeResponse.value()->has_value(); }
    bool hasMainCategories() const { return mainCategories.hasValue(); }
    QVariant mainCategoriesValue() const;
    bool hasUser() const { return user.hasValue() && user.value()->has_value(); }
    QVariantMap userMap() const;
    bool hasUpperSliderIndex() const { return upperSliderIndex.hasValue(); }
    int upperSliderIndexValue() const { return upperSliderIndex.valueOr(0); }
    bool hasRankAchieverSliderIndex() const { return rankAchieverSliderIndex.hasValue(); }
    int rankAchieverSliderIndexValue() const { return rankAchieverSliderIndex.valueOr(0); }
    bool hasTrendingSliderIndex() const { return trendingSliderIndex.hasValue(); }
    int trendingSliderIndexValue() const { return trendingSliderIndex.valueOr(0); }
    bool hasSuccessSliderIndex() const { return successSliderIndex.hasValue(); }
    int successSliderIndexValue() const { return successSliderIndex.valueOr(0); }
    bool hasHelpSliderIndex() const { return helpSliderIndex.hasValue(); }
    int helpSliderIndexValue() const { return helpSliderIndex.valueOr(0); }

    SliderListModel *topSlider() { return &m_topSlider; }
    CourseListModel *rankAchievers() { return &m_rankAchievers; }
    CourseListModel *trendingCourses() { return &m_trendingCourses; }
    SliderListModel *successMantra() { return &m_successMantra; }
    SliderListModel *helpSection() { return &m_helpSection; }

    Q_INVOKABLE void loadUserData() { add(homebloc::LoadUserData{}); }
    Q_INVOKABLE void loadMainCategories(const QString &type) { add(homebloc::LoadMainCategories{type}); }
    Q_INVOKABLE void upperSliderIndexChange(int index) { add(homebloc::UpperSliderIndexChange{index}); }
    Q_INVOKABLE void rankAchieverSliderIndexChange(int index) { add(homebloc::RankAchieverSliderIndexChange{index}); }
    Q_INVOKABLE void trendingSliderIndexChange(int index) { add(homebloc::TrendingSliderIndexChange{index}); }
    Q_INVOKABLE void successSliderIndexChange(int index) { add(homebloc::SuccessSliderIndexChange{index}); }
    Q_INVOKABLE void helpSliderIndexChange(int index) { add(homebloc::HelpSliderIndexChange{index}); }

    // The holder's text of a failure: its own message for an InternetFailure, a ServerFailure or a
    // CacheFailure, "Unexpected error" for any other kind.
    static QString mapFailureToMessage(const Failure &failure);

Q_SIGNALS:
    void homeResponseChanged();
    void mainCategoriesChanged();
    void userChanged();
    void upperSliderIndexChanged();
    void rankAchieverSliderIndexChanged();
    void trendingSliderIndexChanged();
    void successSliderIndexChanged();
    void helpSliderIndexChanged();

private:
    void loadHomeData();
    void loadCategories(const QString &type);
    homebloc::HomeState eitherLoadedOrErrorState(const Result<HomeResponse> &result);
    homebloc::HomeState eitherLoadedMainCategoriesOrErrorState(const Result<MainCategoriesResponse> &result,
                                                               const QString &type);
    QString homeBodyUserId() const;
    void showDashboardLists();

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<GetUserHomeData> m_getUserHomeData;
    std::shared_ptr<GetActiveMainCategoriesData> m_getActiveMainCategoriesData;
    // The newest request of each kind; a reply carrying an older number is dropped.
    quint64 m_homeRequest = 0;
    quint64 m_categoriesRequest = 0;

    SliderListModel m_topSlider;
    CourseListModel m_rankAchievers;
    CourseListModel m_trendingCourses;
    SliderListModel m_successMantra;
    SliderListModel m_helpSection;
};

} // namespace zen::home
