/*
 * Loads one series' detail, keeps it in seriesSubject, and answers the screen's questions from
 * that single copy. Calls arrive as events; a handler shows Loading, awaits a use case, then emits
 * the state that ends the wait. A load fills the subject and then emits Loaded, while a
 * subscription changes only the subscribed flag and the state. The footer, the maps and the
 * queries are worked out from the subject when asked, so before the first load they give their
 * fallbacks.
 */
#include "content_detail_bloc.h"

#include "core/prefs/preferences_store.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/widgets/list_item_rules.h"

namespace zen::series {

ContentDetailBloc::ContentDetailBloc(std::shared_ptr<home::GetTestSeriesDetail> getDetail,
                                     std::shared_ptr<classroom::AddCourseToCart> addToCart,
                                     std::shared_ptr<classroom::BuyCourseNow> buyNow,
                                     std::shared_ptr<SubscribeTestSeries> subscribe,
                                     std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent),
      Bloc(content_detail::ContentDetailInitial{}),
      m_getDetail(std::move(getDetail)),
      m_addToCart(std::move(addToCart)),
      m_buyNow(std::move(buyNow)),
      m_subscribe(std::move(subscribe)),
      m_prefs(std::move(prefs))
{
    // Read through m_prefs because prefs has already been moved from. The id is taken once, so the
    // load and the subscription both send the id as it stood at construction.
    m_userId = auth::cachedUserIdOrZero(*m_prefs);
    // One signal serves every property derived from the series, so filling the subject is enough
    // to refresh the body and the footer together.
    connect(&seriesSubject, &SubjectSignals::changed, this, &ContentDetailBloc::seriesChanged);

    on<content_detail::ChangePaymentOption>([](const content_detail::ChangePaymentOption &) {});

    on<content_detail::LoadData>([this](const content_detail::LoadData &e) {
        emitState(content_detail::Loading{});
        // Numbers each load so that its answer can be told from a later one's. With loads 1 and 2
        // under way, m_latestLoad is 2, and the answer holding 1 is dropped whenever it comes.
        const quint64 request = ++m_latestLoad;
        await(m_getDetail->call(home::SeriesDetailBody{e.studyType, e.seriesId, m_userId}),
              [this, request](const zen::Result<home::TestSeriesDetailResponse> &result) {
                  // Checked before the result is looked at, so an outdated failure is dropped as
                  // well and cannot cover the newer load's state.
                  if (request != m_latestLoad)
                      return;
                  if (!result.hasValue()) {
                      // The subject is left alone, so a series loaded earlier stays current behind
                      // the error.
                      emitState(mapFailure(result.failureOrEscaped()));
                      return;
                  }
                  // The subject is filled before Loaded goes out, because Loaded carries no data
                  // and its listeners read the series from here.
                  seriesSubject.add(result.value().firstSeries());
                  emitState(content_detail::Loaded{});
              });
    });

    onPress<content_detail::SubscribeSeries>(m_subscription, [this](const content_detail::SubscribeSeries &e) {
        emitState(content_detail::Loading{});
        SubscribeBody body{e.seriesId, m_userId, QStringLiteral("series"), e.title};
        // The request lambda borrows body from this handler's stack, so it has to run before the
        // handler returns; the answer lambda captures only this.
        sendOnce(
            m_subscription, [&] { return m_subscribe->call(std::move(body)); },
            [this](const zen::Result<SubscribeResponse> &result) {
                if (!result.hasValue()) {
                    emitState(mapFailure(result.failureOrEscaped()));
                    return;
                }
                // Signals on the first success only. The flag is set before the signal, so a slot
                // reading subscribed() already gets true.
                if (!m_subscribed) {
                    m_subscribed = true;
                    Q_EMIT subscribedChanged();
                }
                // The screen shows the subscription's dialog.
                holdBusy(m_subscription, ScreenStepMs);
                emitState(content_detail::CourseSubscribed{});
            });
    });

    // The purchase road stops at its progress indicator: no request is sent from here yet.
    on<content_detail::AddToCart>([this](const content_detail::AddToCart &) {
        emitState(content_detail::Loading{});
        // The cart's body will name the student as the cache holds them now.
        const QString userId = auth::cachedUserIdOrZero(*m_prefs);
        Q_UNUSED(userId)
    });
    on<content_detail::BuyCourse>([this](const content_detail::BuyCourse &) { emitState(content_detail::Loading{}); });
}

// Turns a failed result of a load or a subscription into the Error state. Server, cache and
// internet failures keep their own message.
content_detail::ContentDetailState ContentDetailBloc::mapFailure(const Failure &failure) const
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
    case Failure::Kind::Internet:
        return content_detail::Error{failure.message()};
    // A kind added to Failure later also lands here and shows the fixed text until it gets a case
    // above.
    default:
        return content_detail::Error{QStringLiteral("Unexpected error")};
    }
}

QVariantMap ContentDetailBloc::purchaseExtra() const
{
    QVariant duration;
    const std::optional<SeriesContentData> s = currentSeries();
    const std::optional<QString> option = paymentOptionSubject.value();
    // Without a series, its durations or a chosen option there is nothing to match, and the
    // duration stays an invalid QVariant.
    if (s && s->videoDuration && option) {
        for (const classroom::VideoDuration &d : *s->videoDuration) {
            // The price is the only key and is compared exactly, so an option "499" does not match
            // a price "499.00".
            if (d.price == *option) {
                duration = QVariant::fromValue(d);
                break;
            }
        }
    }
    // A missing id becomes an empty text here, whereas subscribeSeries and contentQuery fall back
    // to "0".
    return {{QStringLiteral("duration"), duration},
            {QStringLiteral("series_id"), s ? s->id.value_or(QString()) : QString()}};
}

QString ContentDetailBloc::seriesTitle() const
{
    const std::optional<SeriesContentData> s = currentSeries();
    return s ? s->title.value_or(QString()) : QString();
}

void ContentDetailBloc::subscribeSeries()
{
    const std::optional<SeriesContentData> s = currentSeries();
    // With no series loaded no event is added, so the state does not move to Loading.
    if (!s)
        return;
    // The fields are filled by position, title first. Both are texts, so swapping them would still
    // compile.
    add(content_detail::SubscribeSeries{s->title.value_or(QString()), s->id.value_or(QStringLiteral("0"))});
}

QVariantMap ContentDetailBloc::seriesMap() const
{
    // An empty record stands in for a missing series, so the map has the same keys either way:
    // "id" and "totaltest" are then "0" and "hasCoupon" is false.
    const SeriesContentData s = currentSeries().value_or(SeriesContentData{});
    // Refers into the local s, so it is usable only while the map is being built.
    const std::optional<home::DiscountCoupon> &coupon = s.discountCoupon;
    return {
        {QStringLiteral("id"), s.id.value_or(QStringLiteral("0"))},
        {QStringLiteral("title"), s.title.value_or(QString())},
        {QStringLiteral("image"), s.image.value_or(QString())},
        {QStringLiteral("totaltest"), s.totaltest.value_or(QStringLiteral("0"))},
        {QStringLiteral("description"), s.description.value_or(QString())},
        {QStringLiteral("durations"), list_items::durationsToQml(s.videoDuration)},
        {QStringLiteral("hasCoupon"), coupon.has_value()},
        {QStringLiteral("couponCode"), coupon ? coupon->name.value_or(QString()) : QString()},
        {QStringLiteral("couponPercent"), coupon ? coupon->percent.value_or(QString()) : QString()},
    };
}

// Label and action both come from footerFor on the same series, so they agree as long as neither
// is chosen elsewhere.
QString ContentDetailBloc::footerLabel() const
{
    const std::optional<SeriesContentData> s = currentSeries();
    return s ? footerFor(*s).label : QString();
}

ContentDetailBloc::Action ContentDetailBloc::footerAction() const
{
    const std::optional<SeriesContentData> s = currentSeries();
    // Converts by number, so Action and FooterAction must list their values in the same order:
    // Subscribe is 2 in both.
    return s ? Action(int(footerFor(*s).action)) : Action::None;
}

QVariantList ContentDetailBloc::contentQuery() const
{
    const SeriesContentData s = currentSeries().value_or(SeriesContentData{});
    // A list of pairs keeps the title first; a QVariantMap would sort its keys and put "seriesId"
    // ahead of it.
    return {QVariantList{QStringLiteral("title"), s.title.value_or(QString())},
            QVariantList{QStringLiteral("seriesId"), s.id.value_or(QStringLiteral("0"))}};
}

} // namespace zen::series
