/*
 * Loads one class series, works out what its footer button offers, subscribes the user and
 * prepares the opening of a live session. The constructor registers a handler for each event; the
 * handlers with work to do emit Loading, await a use case and end in a result or error state. A
 * series is passed on through seriesSubject rather than in a state, and its change signal makes
 * QML read the footer and the series map again. Those are computed from currentSeries() at each
 * read, so no second copy has to be kept in step.
 */
#include "course_detail_bloc.h"

#include "core/app_settings/app_settings.h"
#include "core/log/log.h"
#include "core/prefs/preferences_store.h"
#include "core/util/url_launcher.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/widgets/list_item_rules.h"

#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace zen::classroom {

namespace {

// Only the exact text "Paid" counts. Any other spelling, such as "paid", or a missing type makes
// the series free, which opens the first two branches of footerFor().
bool isPaid(const ClassSeries &s)
{
    return s.type == QStringLiteral("Paid");
}

QString permissionName(Permission p)
{
    switch (p) {
    case Permission::Camera:
        return QStringLiteral("Permission.camera");
    case Permission::Microphone:
        return QStringLiteral("Permission.microphone");
    case Permission::Bluetooth:
        return QStringLiteral("Permission.bluetooth");
    }
    return {};
}

} // namespace

// Kept outside the unnamed namespace because TopicsVidioBloc counts its answers with it too. Every
// answer is logged, whatever it is: granted, denied, restricted gives three log lines and a result
// of 1.
int countRefusedPermissions(const QList<QPair<Permission, PermissionStatus>> &answers)
{
    int refused = 0;
    for (const auto &[permission, status] : answers) {
        qCDebug(lcState).noquote() << permissionName(permission) + QStringLiteral(" || ") +
                                          permissionStatusName(status);
        // A Linux desktop answers granted or restricted; only a refusal stops the live class.
        if (status == PermissionStatus::Denied)
            ++refused;
    }
    return refused;
}

CourseDetailBloc::CourseDetailBloc(std::shared_ptr<AddCourseToCart> addToCart, std::shared_ptr<BuyCourseNow> buyNow,
                                   std::shared_ptr<home::GetClassSeriesDetail> getDetail,
                                   std::shared_ptr<StartStudentSession> startSession,
                                   std::shared_ptr<PreferencesStore> prefs,
                                   std::shared_ptr<series::SubscribeTestSeries> subscribe, QObject *parent)
    : BlocBase(parent),
      Bloc(course_detail::CourseDetailInitial{}),
      m_prefs(std::move(prefs)),
      m_getDetail(std::move(getDetail)),
      m_addToCart(std::move(addToCart)),
      m_buyNow(std::move(buyNow)),
      m_startSession(std::move(startSession)),
      m_subscribe(std::move(subscribe)),
      m_permissions([] { return PermissionHelper::requestPermissionsForZoomClass(); })
{
    // The user is read once, here. The id goes into each later request and the name into the live
    // session's address, so a change in the preferences afterwards is not seen by this object.
    // Without a user, or with one that has no id, requests carry "0".
    m_user = auth::cachedUserOrNone(*m_prefs);
    m_userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    // One signal serves hasSeries, series, footerLabel and footerAction, so each add() to the
    // subject refreshes all four together.
    connect(&seriesSubject, &SubjectSignals::changed, this, &CourseDetailBloc::seriesChanged);

    on<course_detail::ChangePaymentOption>([](const course_detail::ChangePaymentOption &) {});

    on<course_detail::LoadData>([this](const course_detail::LoadData &e) {
        emitState(course_detail::Loading{});
        // Each load takes the next number and its answer is used only while that number is still
        // the latest. If load 1 answers after load 2 has started, its series or its error is
        // dropped, and load 2 alone ends the Loading state.
        const quint64 request = ++m_latestLoad;
        await(m_getDetail->call(home::SeriesDetailBody{e.studyType, e.seriesId, m_userId}),
              [this, request](const zen::Result<home::SeriesDetailResponse> &result) {
                  if (request != m_latestLoad)
                      return; // a newer load replaced this one
                  if (!result.hasValue()) {
                      emitState(mapFailure(result.failureOrEscaped()));
                      return;
                  }
                  // The series goes into the subject before Loaded is emitted, so whoever reacts
                  // to Loaded already reads the new series.
                  seriesSubject.add(result.value().firstSeries());
                  emitState(course_detail::Loaded{});
              });
    });

    onPress<course_detail::SubscribeCourse>(m_subscription, [this](const course_detail::SubscribeCourse &e) {
        emitState(course_detail::Loading{});
        series::SubscribeBody body{e.seriesId, m_userId, QStringLiteral("video"), e.title};
        // The sending lambda borrows body by reference and moves it out, so it may run only once
        // and only before this handler returns.
        sendOnce(
            m_subscription, [&] { return m_subscribe->call(std::move(body)); },
            [this](const zen::Result<series::SubscribeResponse> &result) {
                if (!result.hasValue()) {
                    emitState(mapFailure(result.failureOrEscaped()));
                    return;
                }
                // The series is read when the answer arrives, so the copy is made from what is
                // shown at that moment. Adding it to the subject makes the footer be worked out
                // again.
                const std::optional<ClassSeries> shown = currentSeries();
                seriesSubject.add(shown ? std::optional<ClassSeries>(shown->copyWith()) : std::nullopt);
                // The flag is never lowered, so the signal goes out once in the life of this
                // object, even after a second subscription.
                if (!m_subscribed) {
                    m_subscribed = true;
                    Q_EMIT subscribedChanged();
                }
                // The screen shows the subscription's dialog.
                holdBusy(m_subscription, ScreenStepMs);
                emitState(course_detail::CourseSubscribed{});
            });
    });

    on<course_detail::AddToCart>([](const course_detail::AddToCart &) {});

    on<course_detail::LoadSessionDetail>([this](const course_detail::LoadSessionDetail &e) {
        if (m_askingSession)
            return;
        // Raised before Loading is emitted, so a request made in reaction to that state is already
        // ignored.
        m_askingSession = true;
        emitState(course_detail::Loading{});
        await(m_startSession->call(StartSessionBody{e.seriesId, m_userId}),
              [this](const zen::Result<StartSessionResponse> &result) {
                  // Lowered first and on every outcome. Left up after a failure, it would block
                  // each later request; lowered after the state, it would block a retry made in
                  // reaction to it.
                  m_askingSession = false;
                  if (result.hasValue()) {
                      emitState(course_detail::SessionDetailLoaded{result.value().data});
                      return;
                  }
                  const Failure failure = result.failureOrEscaped();
                  // The absence of a live class arrives as a failure and is told apart by its
                  // message alone, so this text must match what the failure says. A result that is
                  // neither a value nor a failure takes the general path even if its text matches.
                  if (result.isFailure() && failure.message().contains(QStringLiteral("No live classes")))
                      emitState(course_detail::SessionError{});
                  else
                      emitState(mapFailure(failure));
              });
    });

    on<course_detail::BuyCourse>([](const course_detail::BuyCourse &) {});
}

// Server, cache and internet failures show their own message; every other kind is replaced by one
// fixed text, so its details do not reach the screen.
course_detail::Error CourseDetailBloc::mapFailure(const Failure &failure) const
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
    case Failure::Kind::Internet:
        return course_detail::Error{failure.message()};
    default:
        return course_detail::Error{QStringLiteral("Unexpected error")};
    }
}

// The label depends on type and subscription, the action also on the durations. A "Paid" series
// with isSubscribed 0 and some durations gives "Contact Us" and Call; without durations it keeps
// that label but its action is None.
CourseDetailBloc::Footer CourseDetailBloc::footerFor(const ClassSeries &s)
{
    // These are two tests, not opposites: a value other than 0 or 1 leaves both false, and neither
    // branch for free series is taken.
    const bool subscribed = s.isSubscribed == 1;
    const bool notSubscribed = s.isSubscribed == 0;
    const bool paid = isPaid(s);
    const bool hasDurations = s.videoDuration && !s.videoDuration->isEmpty();
    Footer f;
    f.label = paid && notSubscribed ? QStringLiteral("Contact Us") : QStringLiteral("Start");
    // The order matters. The free cases come before the duration test, so a free series needs no
    // durations to be opened or subscribed to. LiveSession must precede the plain subscribed case,
    // which would otherwise catch every live series.
    if (!paid && subscribed)
        f.action = Action::OpenContent;
    else if (!paid && notSubscribed)
        f.action = Action::Subscribe;
    else if (!hasDurations)
        f.action = Action::None;
    else if (s.isZoom == QStringLiteral("true") && subscribed)
        f.action = Action::LiveSession;
    else if (subscribed)
        f.action = Action::OpenContent;
    else
        f.action = Action::Call;
    return f;
}

QString CourseDetailBloc::footerLabel() const
{
    const std::optional<ClassSeries> s = currentSeries();
    return s ? footerFor(*s).label : QString();
}

CourseDetailBloc::Action CourseDetailBloc::footerAction() const
{
    const std::optional<ClassSeries> s = currentSeries();
    return s ? footerFor(*s).action : Action::None;
}

QVariantMap CourseDetailBloc::seriesMap() const
{
    // An empty series stands in when none is loaded, so the map has the same keys at all times and
    // a QML binding finds each of them.
    const ClassSeries s = currentSeries().value_or(ClassSeries{});
    const std::optional<home::DiscountCoupon> &coupon = s.discountCoupon;
    return {
        {QStringLiteral("id"), s.id.value_or(QStringLiteral("0"))},
        {QStringLiteral("title"), s.title.value_or(QString())},
        {QStringLiteral("image"), s.image.value_or(QString())},
        {QStringLiteral("language"), s.language.value_or(QString())},
        {QStringLiteral("totalVideos"), s.totalVideos.value_or(QString())},
        {QStringLiteral("description"), s.description.value_or(QString())},
        {QStringLiteral("durationLines"), list_items::durationLines(s.videoDuration)},
        {QStringLiteral("hasDurations"), s.videoDuration && !s.videoDuration->isEmpty()},
        {QStringLiteral("hasCoupon"), coupon.has_value()},
        {QStringLiteral("couponCode"), coupon ? coupon->name.value_or(QString()) : QString()},
        {QStringLiteral("couponPercent"), coupon ? coupon->percent.value_or(QString()) : QString()},
    };
}

// Without a series no event is sent, so the state does not change and no Loading appears.
void CourseDetailBloc::subscribeCourse()
{
    const std::optional<ClassSeries> s = currentSeries();
    if (!s)
        return;
    add(course_detail::SubscribeCourse{s->title.value_or(QString()), s->id.value_or(QStringLiteral("0"))});
}

void CourseDetailBloc::loadSessionDetail()
{
    const std::optional<ClassSeries> s = currentSeries();
    if (!s)
        return;
    add(course_detail::LoadSessionDetail{s->id.value_or(QStringLiteral("0"))});
}

QVariantMap CourseDetailBloc::contentQuery() const
{
    const ClassSeries s = currentSeries().value_or(ClassSeries{});
    return {{QStringLiteral("title"), s.title.value_or(QString())},
            {QStringLiteral("seriesId"), s.id.value_or(QStringLiteral("0"))}};
}

bool CourseDetailBloc::isStartableSession(const QString &sessionUrl) const
{
    // Tested before parsing because an empty QUrl is invalid too, and would be logged as an
    // address that does not parse.
    if (sessionUrl.isEmpty()) {
        qCWarning(lcState) << "Live session refused: the session has no address";
        return false;
    }
    // Strict mode rejects a malformed address, where the default mode would try to repair it.
    const QUrl url(sessionUrl, QUrl::StrictMode);
    if (!url.isValid()) {
        qCWarning(lcState) << "Live session refused: the address does not parse";
        return false;
    }
    if (!UrlLauncher::isMeetingAddress(url)) {
        // Only scheme and host are logged; the path and the query stay out of the log.
        qCWarning(lcState).noquote() << "Live session refused: not an https address of a meeting host:"
                                     << url.scheme() + QStringLiteral("://") + url.host();
        return false;
    }
    return true;
}

QString CourseDetailBloc::sessionLaunchUrl(const QString &sessionUrl) const
{
    return sessionLaunchUrl(sessionUrl, m_user);
}

QString CourseDetailBloc::sessionLaunchUrl(const QString &sessionUrl, const std::optional<auth::UserModel> &user)
{
    const QString name = user && user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("Unnamed User");
    // The meeting page decodes the name twice: once for the query, once for the Base64 text's own
    // encoding.
    const QString encodedName =
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(name.toUtf8().toBase64())));

    QUrl url(sessionUrl);
    // The query as it was, `name` in the place of the first one (or added at the end).
    QList<QPair<QString, QString>> items;
    bool named = false;
    // Items are taken fully decoded because all of them are encoded again below; a value kept as
    // "a%2Fb" would otherwise end up as "a%252Fb".
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (item.first != QLatin1String("name"))
            items << item;
        else if (!std::exchange(named, true))
            items << qMakePair(item.first, encodedName);
    }
    if (!named)
        items << qMakePair(QStringLiteral("name"), encodedName);
    QStringList parts;
    // Encoding each key and value separately turns an "&" or "=" inside them into %26 or %3D, so
    // the joins added here remain the only separators.
    for (const auto &[key, value] : items)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value));
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    // The fully encoded form keeps the escapes, and with them both layers around the name.
    return url.toString(QUrl::FullyEncoded);
}

int CourseDetailBloc::refusedPermissions() const
{
    // The source is called anew each time, so the permissions are requested again at every call.
    return countRefusedPermissions(m_permissions());
}

} // namespace zen::classroom
