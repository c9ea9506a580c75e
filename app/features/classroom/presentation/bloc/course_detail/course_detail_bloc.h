#pragma once
// The state holder of a class series' detail: the series (the first of the detail lookup's list),
// the footer's one action, the subscription to a free series and the live session of a subscribed
// live one. A subscription or a session request while one of its kind is on its way is ignored; the
// latest load wins. After a subscription the series shown is its subscribed copy (no coupon) and the
// subscribed flag stays raised for the visit.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "core/util/permission_helper.h"
#include "features/auth/data/models/user_model.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_event.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_state.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"

#include <QQmlEngine>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::classroom {

class CourseDetailBloc
    : public zen::BlocBase,
      public zen::Bloc<CourseDetailBloc, course_detail::CourseDetailEvent, course_detail::CourseDetailState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(bool hasSeries READ hasSeries NOTIFY seriesChanged)
    // The series as the body shows it: "id" ("0" when absent), "title", "image", "language",
    // "totalVideos", "description", "durationLines" (the first three, one a line), "hasDurations",
    // "hasCoupon", "couponCode", "couponPercent"; empty texts while there is none.
    Q_PROPERTY(QVariantMap series READ seriesMap NOTIFY seriesChanged)
    Q_PROPERTY(QString footerLabel READ footerLabel NOTIFY seriesChanged)
    Q_PROPERTY(zen::classroom::CourseDetailBloc::Action footerAction READ footerAction NOTIFY seriesChanged)
    Q_PROPERTY(bool subscribed READ subscribed NOTIFY subscribedChanged)
    Q_PROPERTY(QString telLink READ telLink CONSTANT)
    Q_PROPERTY(QString noSessionText READ noSessionText CONSTANT)

public:
    enum class Kind {
        CourseDetailInitial,
        Loading,
        Loaded,
        Error,
        CourseSubscribed,
        SessionDetailLoaded,
        SessionError
    };
    Q_ENUM(Kind)
    // What the footer's button does.
    enum class Action { None, OpenContent, Subscribe, LiveSession, Call };
    Q_ENUM(Action)

    struct Footer {
        QString label;
        Action action = Action::None;
        bool operator==(const Footer &) const = default;
    };
    // The footer of a series: its label and the first matching rule of its tap.
    static Footer footerFor(const ClassSeries &series);

    static constexpr const char *ContactTelLink = "tel:+915550104477";

    using PermissionSource = std::function<QList<QPair<Permission, PermissionStatus>>()>;

    CourseDetailBloc(std::shared_ptr<AddCourseToCart> addToCart, std::shared_ptr<BuyCourseNow> buyNow,
                     std::shared_ptr<home::GetClassSeriesDetail> getDetail,
                     std::shared_ptr<StartStudentSession> startSession, std::shared_ptr<PreferencesStore> prefs,
                     std::shared_ptr<series::SubscribeTestSeries> subscribe, QObject *parent = nullptr);

    ReplaySubject<std::optional<ClassSeries>> seriesSubject;
    // The price of a chosen duration; nothing in the client chooses one.
    ReplaySubject<QString> selectedPriceSubject;

    std::optional<ClassSeries> currentSeries() const { return seriesSubject.valueOr(std::nullopt); }
    bool hasSeries() const { return currentSeries().has_value(); }
    QVariantMap seriesMap() const;
    QString footerLabel() const;
    Action footerAction() const;
    bool subscribed() const { return m_subscribed; }
    const std::optional<auth::UserModel> &cachedUser() const { return m_user; }
    const QString &userId() const { return m_userId; }
    static QString telLink() { return QString::fromLatin1(ContactTelLink); }
    static QString noSessionText() { return course_detail::noSessionText(); }

    Q_INVOKABLE void loadData(const QString &studyType, const QString &seriesId)
    {
        add(course_detail::LoadData{studyType, seriesId});
    }
    // Subscribes to / asks the session of the shown series (title "" and id "0" when absent).
    Q_INVOKABLE void subscribeCourse();
    Q_INVOKABLE void loadSessionDetail();
    // The query of the series' content tree: "title" and "seriesId".
    Q_INVOKABLE QVariantMap contentQuery() const;

    // The live session's "Start": whether the address may be opened at all (it parses, and is an
    // https address on a meeting host), each refusal logged ...
    Q_INVOKABLE bool isStartableSession(const QString &sessionUrl) const;
    // ... and the address the live class opens: the query kept, `name` set to the student's name
    // (UTF-8, Base64, then percent-encoded) and every key and value encoded once more.
    Q_INVOKABLE QString sessionLaunchUrl(const QString &sessionUrl) const;
    static QString sessionLaunchUrl(const QString &sessionUrl, const std::optional<auth::UserModel> &user);

    // Asks for the camera, microphone and Bluetooth, logs each answer and gives the number refused.
    Q_INVOKABLE int refusedPermissions() const;
    // Tests script the answers.
    void setPermissionSource(PermissionSource source) { m_permissions = std::move(source); }

Q_SIGNALS:
    void seriesChanged();
    void subscribedChanged();

private:
    course_detail::Error mapFailure(const Failure &failure) const;

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<home::GetClassSeriesDetail> m_getDetail;
    std::shared_ptr<AddCourseToCart> m_addToCart;
    std::shared_ptr<BuyCourseNow> m_buyNow;
    std::shared_ptr<StartStudentSession> m_startSession;
    std::shared_ptr<series::SubscribeTestSeries> m_subscribe;
    std::optional<auth::UserModel> m_user;
    QString m_userId;
    PermissionSource m_permissions;
    bool m_subscribed = false;
    OneTimeAction m_subscription;
    bool m_askingSession = false;
    quint64 m_latestLoad = 0;
};

// Counts the refused answers of a live class's permission request, logging each one.
int countRefusedPermissions(const QList<QPair<Permission, PermissionStatus>> &answers);

} // namespace zen::classroom
