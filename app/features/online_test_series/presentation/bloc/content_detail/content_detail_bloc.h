#pragma once
// The state holder of a series detail: the series as loaded (the first of the detail lookup's list),
// its footer's action, and the subscription to a free series. A subscription while one is on its way
// is ignored; after a successful one the series stays as loaded (so does the footer) and the
// subscribed flag stays raised for the visit. The purchase road (payment option, cart, buying at once)
// holds its use cases but sends no request yet; the screen already follows a cart answer.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_event.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_footer.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_state.h"

#include <QQmlEngine>
#include <QVariant>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::series {

class ContentDetailBloc
    : public zen::BlocBase,
      public zen::Bloc<ContentDetailBloc, content_detail::ContentDetailEvent, content_detail::ContentDetailState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(bool hasSeries READ hasSeries NOTIFY seriesChanged)
    // The loaded series as the body shows it: "title", "image", "totaltest" ("0" when absent),
    // "description", "durations", "hasCoupon", "couponCode", "couponPercent"; empty texts while none.
    Q_PROPERTY(QVariantMap series READ seriesMap NOTIFY seriesChanged)
    Q_PROPERTY(QString footerLabel READ footerLabel NOTIFY seriesChanged)
    Q_PROPERTY(zen::series::ContentDetailBloc::Action footerAction READ footerAction NOTIFY seriesChanged)
    Q_PROPERTY(bool subscribed READ subscribed NOTIFY subscribedChanged)
    Q_PROPERTY(QString telLink READ telLink CONSTANT)

public:
    enum class Kind { ContentDetailInitial, Loading, Loaded, Error, CourseSubscribed, AddedToCart };
    Q_ENUM(Kind)
    // The footer button's action (FooterAction).
    enum class Action { None, OpenContent, Subscribe, Call };
    Q_ENUM(Action)

    ContentDetailBloc(std::shared_ptr<home::GetTestSeriesDetail> getDetail,
                      std::shared_ptr<classroom::AddCourseToCart> addToCart,
                      std::shared_ptr<classroom::BuyCourseNow> buyNow, std::shared_ptr<SubscribeTestSeries> subscribe,
                      std::shared_ptr<PreferencesStore> prefs, QObject *parent = nullptr);

    ReplaySubject<std::optional<SeriesContentData>> seriesSubject;
    // The chosen payment option (a duration's price); no value until one is chosen.
    ReplaySubject<QString> paymentOptionSubject;

    bool hasSeries() const { return currentSeries().has_value(); }
    std::optional<SeriesContentData> currentSeries() const { return seriesSubject.valueOr(std::nullopt); }
    QVariantMap seriesMap() const;
    QString footerLabel() const;
    Action footerAction() const;
    bool subscribed() const { return m_subscribed; }
    static QString telLink() { return QString::fromLatin1(ContactTelLink); }
    const QString &userId() const { return m_userId; }

    Q_INVOKABLE void loadData(const QString &studyType, const QString &seriesId)
    {
        add(content_detail::LoadData{studyType, seriesId});
    }
    // Subscribes to the loaded series (its title, "" when absent, and id, "0" when absent).
    Q_INVOKABLE void subscribeSeries();
    // The query of the series' content: "title" and "seriesId", as [key, value] pairs.
    Q_INVOKABLE QVariantList contentQuery() const;
    // The purchase's extra object after a cart answer: {"duration": the first of the series'
    // durations whose "price" is the chosen payment option, "series_id": the series' id}, the
    // duration left null when none is.
    Q_INVOKABLE QVariantMap purchaseExtra() const;
    // The loaded series' title, "" when absent or none is loaded.
    Q_INVOKABLE QString seriesTitle() const;

    // Shows a cart answer (the screen opens the purchase). Nothing in the client sends the cart
    // request from this screen yet; this is where its answer arrives once something does.
    void cartAnswered(const classroom::AddToCartResponse &response)
    {
        emitState(content_detail::AddedToCart{response});
    }

Q_SIGNALS:
    void seriesChanged();
    void subscribedChanged();

private:
    content_detail::ContentDetailState mapFailure(const Failure &failure) const;

    std::shared_ptr<home::GetTestSeriesDetail> m_getDetail;
    std::shared_ptr<classroom::AddCourseToCart> m_addToCart;
    std::shared_ptr<classroom::BuyCourseNow> m_buyNow;
    std::shared_ptr<SubscribeTestSeries> m_subscribe;
    std::shared_ptr<PreferencesStore> m_prefs;
    QString m_userId;
    bool m_subscribed = false;
    OneTimeAction m_subscription;
    quint64 m_latestLoad = 0;
};

} // namespace zen::series
