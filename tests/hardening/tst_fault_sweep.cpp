// The fault sweep's harness: the real router, holders and QML of the client on an X display, the
// in-process stand-in, and a transport that can refuse connections. Every cell opens its screen
// (and runs its action) while the stand-in answers the cell's endpoint with one fault, and checks
// what a student would meet: the client still runs, no loading indicator is left turning, a message
// a person can read is shown (never a parser's, a script engine's or the router's own words), and
// nothing was written to the preferences store or the video cache.
#include "tst_fault_sweep.h"

#include "closed_port.h"
#include "core/navigation/navigation.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/custom_cache_manager.h"
#include "dev_server.h"
#include "endpoint_table.h"
#include "fake_payment_gateway.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/modules/data/models/sub_module.response.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "injection_container.h"
#include "payment_state.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QJSValue>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <exception>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace zen::sweep {

namespace {

// A study module as its list hands it to the detail screen.
QVariant studyModule()
{
    modules::SubModuleData module;
    module.id = u"711"_s;
    module.catId = u"8"_s;
    module.producttitle = u"Indian Polity Notes"_s;
    module.price = u"300"_s;
    module.discountprice = u"250"_s;
    module.deliveryCharge = u"50"_s;
    return QVariant::fromValue(module);
}

// The duration of a class series being bought, as the purchase screen takes it.
QVariant courseDuration()
{
    classroom::VideoDuration d;
    d.duration = u"6"_s;
    d.durationType = u"Months"_s;
    d.price = u"500"_s;
    return QVariantMap{{u"duration"_s, QVariant::fromValue(d)}};
}

// A study module's order in the student's cart, as the module's "Buy Now" makes it, named as the
// checkout's query names it; nothing when the cart refused it.
QueryValues moduleOrder()
{
    const auto cart = QCoro::waitFor(sl.get<classroom::AddCourseToCart>()->call({.studyMaterialId = u"711"_s,
                                                                                 .userId = u"1001"_s,
                                                                                 .catId = u"8"_s,
                                                                                 .price = u"300"_s,
                                                                                 .productType = u"study_material"_s}));
    if (!cart.hasValue() || !cart.value().data || !cart.value().data->orderId)
        return {};
    return {{u"orderId"_s, QString::number(*cart.value().data->orderId)}};
}

// The student's e-mail code asked for and confirmed, as the recovery's first two screens do, which
// opens the way to a new password; nothing when the service refused a step.
QueryValues confirmedRecovery()
{
    const QString email = u"asha.verma@example.com"_s;
    const auto asked = QCoro::waitFor(sl.get<auth::ForgetUserPassword>()->call({email, u"machine-0001"_s}));
    if (!asked.hasValue() || !asked.value().forgottenPasswordCode)
        return {};
    const QString code = QString::number(*asked.value().forgottenPasswordCode);
    const auto confirmed = QCoro::waitFor(sl.get<auth::VerifyForgetUserPassword>()->call({email, code}));
    if (!confirmed.hasValue())
        return {};
    return {{u"email"_s, email}};
}

} // namespace

QList<Cell> cells()
{
    const QString root = u"/root"_s;
    const QString out = u"/"_s;
    const QueryValues checkout{{"productId", "711"},
                               {"productName", "Indian Polity Notes"},
                               {"productPrice", "250"},
                               {"deliverCharges", "50"},
                               {"city", "Pune"},
                               {"state", "Maharashtra"},
                               {"deliverAddress", "Asha Verma, 12 Civil Lines"}};
    // The test's first question answered and saved, then "Finish" and its confirmation.
    const QString answerAndSubmit = u"ui.press('option:0:A'); ui.press('saveNextButton'); "
                                    "ui.press('onlineTestFinishButton'); ui.press('finishExamButton')"_s;
    // What a failed submission or report leaves: the questions, and the answer saved before it.
    const QString answersKept = u"bloc.examLoaded && bloc.statusAt(0) === OnlineTestBloc.Answered && "
                                "bloc.answerAt(0).length === 1 && bloc.answerAt(0)[0] === 'A'"_s;
    return {
        // Signed out: the account screens.
        {"auth",
         "new_user_login",
         out,
         out,
         {},
         "bloc.setEmail('asha.verma@example.com'); bloc.setPassword('Pass +&word 1'); bloc.validateForm()"},
        {"auth", "get_active_main_categories", out, "register", {}, {}},
        {"auth",
         "forgetpassword",
         out,
         "forget-password",
         {},
         "bloc.setEmail('asha.verma@example.com'); bloc.validateForm()"},
        {"auth",
         "verifyforgetpassword",
         out,
         "verify-email",
         {{"email", "asha.verma@example.com"}},
         "bloc.setOtp('123456'); bloc.validateForm('asha.verma@example.com', '123456')"},
        {"auth",
         "otp_verify",
         out,
         "verify-phone",
         {{"user_id", "1001"}},
         "bloc.setOtp('123456'); bloc.validateForm('1001', '123456')"},
        {"auth",
         "user_register",
         out,
         "register",
         {},
         "ui.type('registerNameField', 'Neha Kapoor'); ui.type('registerEmailField', 'neha.kapoor@example.com'); "
         "ui.type('registerPhoneField', '9811122233'); ui.press('registerCourseDropdown'); "
         "ui.press('registerCourseDropdownItem0'); ui.type('registerCityField', 'Lucknow'); "
         "ui.type('registerPasswordField', 'Pass +&word 1'); ui.type('registerConfirmPasswordField', 'Pass +&word 1'); "
         "ui.press('registerButton')"},
        {"auth",
         "changepassword",
         out,
         "create-new-password",
         {},
         "ui.type('createNewPasswordField', 'Another pass 2'); "
         "ui.type('createNewPasswordConfirmField', 'Another pass 2'); ui.press('createNewPasswordSubmit')",
         {},
         {},
         confirmedRecovery},
        // The dashboard and what hangs off it.
        {"home", "dashboard", root, root, {}, {}},
        {"home", "getactivemaincategories", root, root, {}, "bloc.loadMainCategories('2')"},
        {"info", "userNotification", root, "notification", {}, {}},
        {"info", "myorders", root, "my-transaction", {}, {}},
        {"info", "getallotherpages", root, "founder", {}, {}},
        {"info", "myprofile", root, "profile", {}, {}},
        {"info", "centerslist", root, "reach-us", {}, {}},
        {"info",
         "common_enquiry",
         root,
         "help",
         {},
         "bloc.submit('Help', 'Asha Verma', '9876543210', 'asha.verma@example.com', 'Please call me', "
         "'12 Civil Lines', '')"},
        {"info",
         "updatepassword",
         root,
         "change-password",
         {},
         "bloc.requestChange('Pass +&word 1', 'Another pass 2', 'Another pass 2')"},
        {"info",
         "updateprofile",
         root,
         "profile",
         {},
         "ui.until(() => bloc.kind === ProfileBloc.UpdateprofileLoaded); ui.press('profileCourse'); "
         "ui.press('profileCourseItem0'); ui.press('profileUpdate')"},
        {"home", "getdownloadcategory", root, "free-download", {}, {}},
        {"home", "getdownloads", root, "free-download-content", {{"title", "Banking Awareness"}, {"id", "1"}}, {}},
        {"home", "getlatestalerts", root, "new-download", {}, {}},
        {"home", "getjobalertcategory", root, "new-download-category", {{"title", "Job Alert"}, {"type", "job"}}, {}},
        {"home",
         "getexamalertscategory",
         root,
         "new-download-category",
         {{"title", "Exam Alert"}, {"type", "exam"}},
         {}},
        {"home",
         "getinstitutealertcategory",
         root,
         "new-download-category",
         {{"title", "Upcoming Batches"}, {"type", "institute"}},
         {}},
        {"home", "getjobs", root, "new-download-content", {{"id", "11"}, {"title", "Bank Jobs"}, {"type", "job"}}, {}},
        {"home",
         "getexams",
         root,
         "new-download-content",
         {{"id", "21"}, {"title", "Banking Exams"}, {"type", "exam"}},
         {}},
        {"home",
         "getinstitutes",
         root,
         "new-download-content",
         {{"id", "31"}, {"title", "Weekend Batches"}, {"type", "institute"}},
         {}},
        {"home", "get_studymaterial", root, "sub-modules", {{"title", "State Services Modules"}, {"id", "8"}}, {}},
        // The classroom.
        {"classroom", "getvideo_series", root, "classroom-course", {{"title", "Banking"}, {"id", "11"}}, {}},
        {"classroom",
         "study_type_details",
         root,
         "course-detail",
         {{"title", "Series"}, {"series_id", "201"}, {"study_type", "video_series"}},
         {}},
        {"classroom", "getgroupbyseries", root, "free-course-content", {{"title", "Series"}, {"seriesId", "201"}}, {}},
        {"classroom",
         "getunitbygroup",
         root,
         "topics",
         {{"title", "Group"}, {"seriesId", "201"}, {"groupId", "301"}},
         {}},
        {"classroom",
         "gettopicbyunit",
         root,
         "sub-topics",
         {{"title", "Unit"}, {"seriesId", "201"}, {"groupId", "301"}, {"unitId", "401"}},
         {}},
        {"classroom",
         "gettopicvideos",
         root,
         "view-content",
         {{"title", "Topic"}, {"seriesId", "201"}, {"groupId", "301"}, {"unitId", "401"}, {"topicId", "501"}},
         {}},
        // A free series the student has not subscribed to, and a live series they have.
        {"classroom",
         "subscribe",
         root,
         "course-detail",
         {{"title", "Free Reasoning Starter"}, {"series_id", "202"}, {"study_type", "video_series"}},
         "ui.press('courseDetailFooterButton')",
         {},
         {},
         {},
         true},
        {"classroom",
         "start_session_url",
         root,
         "course-detail",
         {{"title", "Live Banking Awareness"}, {"series_id", "208"}, {"study_type", "video_series"}},
         "ui.press('courseDetailFooterButton')",
         {},
         {},
         {},
         true},
        // The purchases: a study module into the cart, a course's discount code, and the payment of
        // a module's order (its token, then the report of what the checkout answered).
        {"purchase",
         "addtocart",
         root,
         "sub-module-detail",
         {},
         "ui.press('buyNowButton')",
         studyModule(),
         {},
         {},
         true},
        {"purchase",
         "applydiscount",
         root,
         "buy-course",
         {{"title", "Banking Foundation Combo"}},
         "ui.type('discountCodeField', 'SAVE50'); ui.press('applyDiscountButton')",
         courseDuration(),
         {},
         {},
         true},
        {"purchase",
         "getPaymentToken",
         root,
         "checkout",
         checkout,
         "ui.press('payNowButton')",
         {},
         {},
         moduleOrder,
         true},
        {"purchase",
         "buynow_response",
         root,
         "checkout",
         checkout,
         "ui.press('payNowButton')",
         {},
         {},
         moduleOrder,
         true},
        // The test series.
        {"series", "getcategoriesseries", root, "series-content", {{"title", "Category"}, {"id", "1"}}, {}},
        {"series",
         "study_type_details",
         root,
         "series-content-detail",
         {{"title", "Series"}, {"series_id", "101"}, {"study_type", "series"}},
         {}},
        {"series", "getexamgroupsbyseries", root, "content-topic", {{"title", "Series"}, {"seriesId", "101"}}, {}},
        {"series",
         "getexamunitsbygroup",
         root,
         "content-sub-topic",
         {{"title", "Group"}, {"seriesId", "101"}, {"groupId", "11"}},
         {}},
        {"series",
         "gettopicbyseries",
         root,
         "content-test",
         {{"title", "Unit"}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}},
         {}},
        {"series",
         "gettestbytopic",
         root,
         "start-test",
         {{"title", "Topic"}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}, {"topicId", "1111"}},
         {}},
        {"series", "startexam", root, "exam-instruction", {{"quizId", "9001"}, {"seriesId", "101"}}, {}},
        {"series", "exampage", root, "online-test", {{"examId", "9001"}, {"duration", "30"}}, {}},
        {"series",
         "viewreport",
         root,
         "result-analysis",
         {{"from", "start_exam"}, {"exam_id", "9001"}, {"result_id", "5001"}},
         {}},
        {"series",
         "submitfeedback",
         root,
         "result-analysis",
         {{"from", "start_exam"}, {"exam_id", "9001"}, {"result_id", "5001"}},
         "bloc.submitFeedback('9001', 'Clear questions')"},
        {"series",
         "validateexam",
         root,
         "online-test",
         {{"examId", "9001"}, {"duration", "30"}},
         answerAndSubmit,
         {},
         answersKept},
        {"series",
         "reportquestion",
         root,
         "online-test",
         {{"examId", "9001"}, {"duration", "30"}},
         "ui.press('option:0:A'); ui.press('saveNextButton'); ui.press('footerBackButton'); "
         "ui.press('reportButton:0'); ui.press('reportReason:wrong-question'); ui.press('reportSendButton')",
         {},
         answersKept},
    };
}

// Endpoints of the endpoint table that no cell sweeps yet, each with the reason. The sweep fails when
// the table gains an endpoint that is neither swept nor listed here.
static const QHash<QString, QString> &notSwept()
{
    static const QHash<QString, QString> list{
        {"get_zoom_credential", "no screen asks for it: the live-class page shows the meeting page only, and nothing "
                                "sends its holder's credential lookup"},
    };
    return list;
}

namespace {

const QString AshaCached = u"{\"id\":\"1001\",\"email\":\"asha.verma@example.com\",\"name\":\"Asha Verma\"}"_s;
constexpr int TransportTimeoutMs = 2000;
constexpr int PastTheTimeoutMs = 3500;

// Words that belong to a parser, a script engine or the router, never to a message for a person.
const QList<QRegularExpression> &internalPhrases()
{
    static const QList<QRegularExpression> phrases = [] {
        QList<QRegularExpression> out;
        for (const char *p : {"pars(e|ing)", "json", "\\bnull\\b", "qvariant", "\\bundefined\\b", "typeerror",
                              "referenceerror", "\\broute\\b", "\\[object ", "exception", "nlohmann", "std::"})
            out << QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption);
        return out;
    }();
    return phrases;
}

QString internalPhraseIn(const QString &text)
{
    for (const QRegularExpression &re : internalPhrases())
        if (re.match(text).hasMatch())
            return re.pattern();
    return {};
}

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::None:
        return "none";
    case Fault::Status500:
        return "status 500";
    case Fault::HtmlPage:
        return "HTML page";
    case Fault::TruncatedJson:
        return "truncated JSON";
    case Fault::WrongTypes:
        return "wrong types";
    case Fault::EmptyBody:
        return "empty body";
    case Fault::TopLevelNull:
        return "top-level null";
    case Fault::Timeout:
        return "time-out";
    case Fault::Refused:
        return "refused";
    }
    return "?";
}

// A preferences store that counts what is written to it.
class WatchedStore : public MemoryPreferencesStore {
public:
    int writes = 0;
    bool setString(const QString &key, const QString &value) override
    {
        ++writes;
        return MemoryPreferencesStore::setString(key, value);
    }
    bool setValue(const QString &key, const QVariant &value) override
    {
        ++writes;
        return MemoryPreferencesStore::setValue(key, value);
    }
    bool remove(const QString &key) override
    {
        ++writes;
        return MemoryPreferencesStore::remove(key);
    }
    bool clear() override
    {
        ++writes;
        return MemoryPreferencesStore::clear();
    }
};

// The client's transport with a switch that sends every request to a port where nobody listens,
// and a count of the requests that ended (answered or failed), per endpoint.
class SweepTransport : public HttpClient {
public:
    SweepTransport(QUrl host, int timeoutMs)
        : m_inner(host, timeoutMs), m_host(std::move(host)), m_closedPort(zen::test::closedPortNumber())
    {
    }

    bool refuse = false;
    // The network goes down as this endpoint is called: it and every request after it are refused.
    QString refuseFrom;
    // Told as each request starts, with its endpoint.
    std::function<void(const QString &)> starting;
    QHash<QString, int> ended;

    QUrl serviceHost() const override { return m_host; }
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields) override
    {
        return track(url, [this, fields](QUrl u) { return m_inner.postForm(u, fields); });
    }
    QCoro::Task<HttpResponse> postEmpty(QUrl url) override
    {
        return track(url, [this](QUrl u) { return m_inner.postEmpty(u); });
    }
    QCoro::Task<HttpResponse> get(QUrl url) override
    {
        return track(url, [this](QUrl u) { return m_inner.get(u); });
    }
    QCoro::Task<HttpResponse> postMultipart(QUrl url, FormFields fields, QList<MultipartFile> files) override
    {
        return track(url, [this, fields, files](QUrl u) { return m_inner.postMultipart(u, fields, files); });
    }

private:
    template <typename Call>
    QCoro::Task<HttpResponse> track(QUrl url, Call call)
    {
        const QString endpoint = url.path().section(u'/', -1);
        if (starting)
            starting(endpoint);
        if (!refuseFrom.isEmpty() && endpoint == refuseFrom)
            refuse = true;
        if (refuse)
            url.setPort(m_closedPort);
        std::exception_ptr error;
        HttpResponse response;
        try {
            response = co_await call(url);
        } catch (...) {
            error = std::current_exception();
        }
        ++ended[endpoint];
        if (error)
            std::rethrow_exception(error);
        co_return response;
    }

    QtHttpClient m_inner;
    QUrl m_host;
    quint16 m_closedPort = 1;
};

using zen::test::collect;
using zen::test::scrollIntoView;
using zen::test::shown;

QString describe(QQuickItem *item)
{
    QStringList chain;
    for (QQuickItem *i = item; i && chain.size() < 4; i = i->parentItem())
        chain << (i->objectName().isEmpty() ? QString::fromLatin1(i->metaObject()->className()) : i->objectName());
    return chain.join(u" < "_s);
}

QQuickItem *shownItemNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    collect(
        root, [&](QQuickItem *i) { return i->objectName() == name && shown(i); }, found);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// Drawn in full: no ancestor faded in part, as a dialog is while it opens.
bool opaque(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i->opacity() < 1)
            return false;
    return true;
}

// The hand of the person in a cell's action: types with the keyboard and clicks with the mouse,
// each time on an item that stands still on screen. What it could not do is kept in `misses`.
class ScreenHand : public QObject {
    Q_OBJECT

public:
    explicit ScreenHand(QQuickWindow *window) : m_window(window) { }

    QStringList misses;

    Q_INVOKABLE void type(const QString &name, const QString &text)
    {
        QQuickItem *item = steady(name);
        if (!item)
            return;
        QList<QQuickItem *> inputs;
        collect(
            item, [](QQuickItem *i) { return i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit"); },
            inputs);
        if (inputs.isEmpty()) {
            misses << u"%1 takes no text"_s.arg(name);
            return;
        }
        QQuickItem *input = inputs.constFirst();
        scrollIntoView(input);
        input->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        if (!input->property("text").toString().endsWith(text))
            misses << u"%1 holds \"%2\" after typing"_s.arg(name, input->property("text").toString());
    }

    Q_INVOKABLE void press(const QString &name)
    {
        QQuickItem *item = steady(name);
        if (!item)
            return;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    Q_INVOKABLE void until(QJSValue condition)
    {
        if (!QTest::qWaitFor([&] { return condition.call().toBool(); }, WaitMs))
            misses << u"waited in vain for %1"_s.arg(condition.toString());
    }

private:
    static constexpr int WaitMs = 10000;

    // The item, shown, enabled, in view and in the same place twice running.
    QQuickItem *steady(const QString &name)
    {
        QPointer<QQuickItem> item;
        QRectF last;
        const bool found = QTest::qWaitFor(
            [&] {
                item = shownItemNamed(m_window->contentItem(), name);
                if (!item || !item->isEnabled() || item->width() <= 0 || item->height() <= 0 || !opaque(item))
                    return false;
                scrollIntoView(item);
                const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                const bool still = now == last;
                last = now;
                return still;
            },
            WaitMs);
        if (!found || !item) {
            misses << u"no %1 on screen"_s.arg(name);
            return nullptr;
        }
        return item;
    }

    QPointer<QQuickWindow> m_window;
};

// Every byte of the video cache's folder: names, sizes and times.
QStringList videoCacheListing()
{
    QStringList out;
    const QDir dir(CustomCacheManager::defaultDirectory());
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        out << u"%1 %2 %3"_s.arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    return out;
}

// The real answer with every value of its top level turned into another type.
QByteArray wrongTypes(const QByteArray &real)
{
    using J = nlohmann::ordered_json;
    J json = J::parse(real.toStdString(), nullptr, false);
    if (!json.is_object() || json.empty())
        json = J{{"Success", true}, {"Message", ""}, {"data", J::array()}};
    for (auto &[key, value] : json.items()) {
        if (value.is_string())
            value = J::object({{"text", 1}});
        else if (value.is_boolean() || value.is_number())
            value = J::array({"yes"});
        else if (value.is_array())
            value = "list";
        else if (value.is_object())
            value = 17;
        else
            value = J::array();
    }
    return QByteArray::fromStdString(json.dump());
}

} // namespace

class FaultSweep : public QObject, zen::test::SceneDriver {
    Q_OBJECT

public:
    explicit FaultSweep(QString area) : m_area(std::move(area)) { }

private:
    QString m_area;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<WatchedStore> store;
    std::shared_ptr<SweepTransport> transport;
    // The checkout page stands outside the sweep: it answers every payment as made, as the
    // gateway's callback would record it at the service.
    std::shared_ptr<zentest::FakePaymentGateway> gateway;
    int payments = 0;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<SnackBarUtil> bars;
    QStringList snackMessages;
    QHash<QString, QByteArray> realReplies; // by cell name, from the control cell
    int passed = 0;

    QList<QQuickItem *> turningIndicators() const
    {
        QList<QQuickItem *> out;
        collect(
            window->contentItem(),
            [](QQuickItem *i) {
                return i->inherits("QQuickBusyIndicator") && i->property("running").toBool() && shown(i);
            },
            out);
        return out;
    }
    QList<QQuickItem *> shownTexts() const
    {
        QList<QQuickItem *> out;
        collect(
            window->contentItem(),
            [](QQuickItem *i) {
                return (i->inherits("QQuickText") || i->inherits("QQuickTextEdit")) && shown(i) &&
                       !i->property("text").toString().trimmed().isEmpty();
            },
            out);
        return out;
    }

    // The page's holder: its state's kind by name, and the texts its state carries.
    QString holderKind() const
    {
        BlocBase *bloc = router().currentPage() ? router().currentPage()->bloc() : nullptr;
        if (!bloc)
            return {};
        const QMetaObject *mo = bloc->metaObject();
        const int e = mo->indexOfEnumerator("Kind");
        return e < 0 ? QString() : QString::fromLatin1(mo->enumerator(e).valueToKey(bloc->kind()));
    }
    QStringList holderTexts() const
    {
        QStringList out;
        BlocBase *bloc = router().currentPage() ? router().currentPage()->bloc() : nullptr;
        if (bloc)
            for (const QVariant &v : bloc->fields())
                if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
                    out << v.toString();
        return out;
    }
    static bool isErrorKind(const QString &kind)
    {
        return (kind.contains(u"Error"_s) || kind.contains(u"Failure"_s) || kind.contains(u"Expire"_s)) &&
               !kind.startsWith(u"Validation"_s);
    }

    // A message for a person: a snack bar's, the text of the holder's error state on screen, or a
    // text that the screen names as its message, error or empty-list view.
    QString shownMessage() const
    {
        for (const QString &m : snackMessages)
            if (!m.trimmed().isEmpty())
                return m;
        const QList<QQuickItem *> texts = shownTexts();
        if (isErrorKind(holderKind()))
            for (const QString &t : holderTexts())
                for (QQuickItem *item : texts)
                    if (item->property("text").toString().contains(t))
                        return t;
        static const QRegularExpression named(u"(message|error|empty)"_s, QRegularExpression::CaseInsensitiveOption);
        for (QQuickItem *item : texts)
            for (QQuickItem *i = item; i && i != screen(); i = i->parentItem())
                if (named.match(i->objectName()).hasMatch())
                    return item->property("text").toString();
        return {};
    }

    QString report() const
    {
        QStringList texts;
        for (QQuickItem *t : shownTexts())
            texts << t->property("text").toString().left(80);
        QStringList turning;
        for (QQuickItem *i : turningIndicators())
            turning << describe(i);
        return u"\n  page: %1 (holder %2 %3)\n  snack bars: %4\n  indicators turning: %5\n  texts: %6"_s.arg(
            router().currentPage() ? router().currentPage()->name() : u"none"_s, holderKind(),
            holderTexts().join(u" | "_s), snackMessages.join(u" | "_s), turning.join(u", "_s), texts.join(u" | "_s));
    }

    void dismissBars()
    {
        for (int i = 0; bars && (bars->showing() || bars->pendingCount() > 0) && i < 50; ++i)
            bars->dismiss();
        QCoreApplication::processEvents();
        snackMessages.clear();
    }

    devserver::DevServer::RecordedRequest lastRequest(const QString &endpoint) const
    {
        const auto all = server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->endpoint == endpoint)
                return *it;
        return {};
    }

    // The real answer to the request the control cell recorded, asked again.
    QByteArray replay(const devserver::DevServer::RecordedRequest &req)
    {
        QNetworkAccessManager nam;
        QUrl url = server->baseUrl();
        url.setPath(req.path);
        QNetworkRequest r(url);
        QNetworkReply *reply = nullptr;
        if (req.method == u"GET"_s) {
            reply = nam.get(r);
        } else {
            if (!req.contentType.isEmpty())
                r.setHeader(QNetworkRequest::ContentTypeHeader, req.contentType);
            reply = nam.post(r, req.body);
        }
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    void setFault(const Cell &cell, Fault fault, const QString &name)
    {
        using O = devserver::DevServer::Override;
        switch (fault) {
        case Fault::None:
            break;
        case Fault::Status500:
            server->setOverride(cell.endpoint, O{500, std::nullopt, 0});
            break;
        case Fault::HtmlPage:
            server->setOverride(cell.endpoint,
                                O{200,
                                  QByteArray("<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
                                             "<body><h1>Bad Gateway</h1></body></html>"),
                                  0});
            break;
        case Fault::TruncatedJson:
            server->setOverride(
                cell.endpoint,
                O{200, QByteArray("{\"Success\": true, \"Message\": \"ok\", \"data\": [{\"id\": \"1\", \"ti"), 0});
            break;
        case Fault::WrongTypes:
            server->setOverride(cell.endpoint, O{200, wrongTypes(realReplies.value(name)), 0});
            break;
        case Fault::EmptyBody:
            server->setOverride(cell.endpoint, O{200, QByteArray(""), 0});
            break;
        case Fault::TopLevelNull:
            server->setOverride(cell.endpoint, O{200, QByteArray("null"), 0});
            break;
        case Fault::Timeout:
            server->setOverride(cell.endpoint, O{200, std::nullopt, PastTheTimeoutMs});
            break;
        case Fault::Refused:
            // A screen that waits for the person meets a network gone down after it opened.
            if (cell.action.isEmpty())
                transport->refuse = true;
            else
                transport->refuseFrom = cell.endpoint;
            break;
        }
    }

    // The checkout answers the next payment: made, under a transaction of its own.
    void payNext()
    {
        const QString txnId = u"2026"_s + QString::number(++payments).rightJustified(16, u'0');
        devserver::DevServer *service = server.get();
        gateway->script = {zentest::FakePaymentGateway::answer(
            {{u"TXNID"_s, txnId}, {u"STATUS"_s, u"TXN_SUCCESS"_s}, {u"RESPMSG"_s, u"Txn Success"_s}},
            [service, txnId](const zentest::FakePaymentGateway::Transaction &t) {
                devserver::paymentRecordSuccess(*service, t.orderId, txnId, t.amount);
            })};
    }

    // Back to the cell's first page, fresh: no fault, no message, the transition over.
    void reset(const Cell &cell)
    {
        server->clearOverrides();
        transport->refuse = false;
        transport->refuseFrom.clear();
        payNext();
        // What an action changed at the service (an account, a subscription, an order) is undone,
        // also where the service did the work and then failed (a status 500, a late answer), so
        // that every cell meets the screen as the seed has it; so is the client's record of the
        // payments it reported (the service hands out the same order ids again).
        if (!cell.action.isEmpty()) {
            server->reset();
            store->remove(paymentOutboxKey(u"1001"_s));
        }
        if (!router().currentPage() || router().currentPage()->name() != cell.from)
            router().go(cell.from);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(cell.from), 20000);
        // A start page that calls the service (the dashboard) is done with it first.
        QTRY_VERIFY_WITH_TIMEOUT(turningIndicators().isEmpty(), 20000);
        dismissBars();
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<devserver::DevServer>();
        QVERIFY(server->listen(0) > 0);
        store = std::make_shared<WatchedStore>();
        store->setString(u"CACHED_USER"_s, AshaCached);
        transport = std::make_shared<SweepTransport>(server->baseUrl(), TransportTimeoutMs);
        gateway = std::make_shared<zentest::FakePaymentGateway>();
        sl.reset();
        init(PlatformServices{store, transport, std::make_shared<zen::test::FixedDeviceInfo>(u"machine-0001"_s),
                              nullptr, gateway, nullptr, nullptr});
        QDir(CustomCacheManager::defaultDirectory()).removeRecursively();

        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine));
        bars = engine->singletonInstance<SnackBarUtil *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil"));
        QVERIFY(bars);
        bars->setDisplayTime(60000); // a message stays up until the cell has read it
        connect(bars, &SnackBarUtil::currentChanged, this, [this] {
            if (bars->showing())
                snackMessages << bars->message();
        });
        QTRY_VERIFY_WITH_TIMEOUT(screen() && settled(), 20000);
    }

    void cleanupTestCase()
    {
        qInfo().noquote() << u"fault sweep %1: %2 cells passed"_s.arg(m_area).arg(passed);
        closeClient(engine);
        sl.reset();
        server.reset();
    }

    // Every endpoint of the one endpoint table has cells here, or a reason why not.
    void everyEndpointIsSwept()
    {
        QSet<QString> swept;
        for (const Cell &c : cells())
            swept << c.endpoint;
        const QStringList table = zen::test::endpointNames();
        QStringList missing, stale;
        for (const QString &e : table)
            if (!swept.contains(e) && !notSwept().contains(e))
                missing << e;
        for (auto it = notSwept().begin(); it != notSwept().end(); ++it)
            if (swept.contains(it.key()) || !table.contains(it.key()))
                stale << it.key();
        for (const QString &e : swept)
            if (!table.contains(e))
                stale << e;
        QVERIFY2(missing.isEmpty(), qPrintable(u"endpoints without cells: "_s + missing.join(u", "_s)));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(u"not in the endpoint table, or swept after all: "_s + stale.join(u", "_s)));
        if (m_area == u"auth"_s)
            qInfo().noquote() << u"fault sweep: %1 of %2 endpoints swept"_s.arg(swept.size()).arg(table.size());
    }

    void sweep_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("name");
        const QList<Fault> faults{Fault::None,          Fault::Status500,  Fault::HtmlPage,
                                  Fault::TruncatedJson, Fault::WrongTypes, Fault::EmptyBody,
                                  Fault::TopLevelNull,  Fault::Timeout,    Fault::Refused};
        for (const Cell &cell : cells()) {
            if (cell.area != m_area)
                continue;
            const QString name = cell.endpoint + u'@' + cell.route;
            for (Fault f : faults)
                QTest::addRow("%s / %s", qPrintable(name), faultName(f)) << cell << f << name;
        }
    }

    void sweep()
    {
        QFETCH(Cell, cell);
        QFETCH(Fault, fault);
        QFETCH(QString, name);

        reset(cell);
        if (QTest::currentTestFailed())
            return;
        QueryValues query = cell.query;
        if (cell.prepare) {
            const QueryValues made = cell.prepare();
            QVERIFY2(!made.isEmpty(), "the service did not make what the screen works on");
            query += made;
        }
        setFault(cell, fault, name);
        QStringList cacheBefore = videoCacheListing();
        store->writes = 0;
        // On a screen that waits for the person, what it stored from its own loading is not the
        // fault's: the watch starts with the call.
        if (!cell.action.isEmpty())
            transport->starting = [&](const QString &endpoint) {
                if (endpoint != cell.endpoint)
                    return;
                cacheBefore = videoCacheListing();
                store->writes = 0;
            };
        const auto stopWatching = qScopeGuard([this] { transport->starting = nullptr; });
        // A refused connection also refuses what a screen that opens with the call asks first: then any
        // request that ends counts.
        const auto ended = [&] {
            if (fault != Fault::Refused || !cell.action.isEmpty())
                return transport->ended.value(cell.endpoint);
            int all = 0;
            for (int n : std::as_const(transport->ended))
                all += n;
            return all;
        };
        const int endedBefore = ended();

        if (cell.route == router().currentPage()->name())
            router().replace(cell.route, query, cell.extra);
        else if (cell.onTop)
            router().push(cell.route, query, cell.extra);
        else
            router().go(cell.route, query, cell.extra);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(cell.route), 20000);
        if (!cell.action.isEmpty()) {
            // What the screen loads on its own comes first.
            QTRY_VERIFY2_WITH_TIMEOUT(turningIndicators().isEmpty(), qPrintable(report()), 20000);
            ScreenHand hand(window);
            QQmlContext context(qmlContext(screen()));
            context.setContextProperty(u"ui"_s, &hand);
            QQmlExpression run(&context, screen(), cell.action);
            run.evaluate();
            QVERIFY2(!run.hasError(), qPrintable(run.error().toString()));
            QVERIFY2(hand.misses.isEmpty(), qPrintable(hand.misses.join(u"; "_s) + report()));
        }

        // The request ends (answered, refused or timed out) and the screen comes to rest.
        QTRY_VERIFY2_WITH_TIMEOUT(ended() > endedBefore,
                                  qPrintable(u"%1 was not called%2"_s.arg(cell.endpoint, report())), 20000);
        if (fault == Fault::None) {
            QTRY_VERIFY2_WITH_TIMEOUT(turningIndicators().isEmpty(), qPrintable(report()), 10000);
            realReplies.insert(name, replay(lastRequest(cell.endpoint)));
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(turningIndicators().isEmpty() && !shownMessage().isEmpty(), qPrintable(report()),
                                      10000);
        }
        QTest::qWait(50); // what the screen does right after it came to rest

        RoutePage *page = router().currentPage();
        QVERIFY2(page && !page->isError(), qPrintable(report()));
        QVERIFY2(turningIndicators().isEmpty(), qPrintable(report()));
        QStringList seen = snackMessages;
        for (QQuickItem *t : shownTexts())
            seen << t->property("text").toString();
        for (const QString &text : std::as_const(seen)) {
            QString phrase = internalPhraseIn(text);
            // The seed's durations without a price read "null | 3 Months", as the catalogue's
            // cards write an absent part; only a fault must not bring such words.
            if (fault == Fault::None && phrase == u"\\bnull\\b"_s)
                phrase.clear();
            QVERIFY2(phrase.isEmpty(),
                     qPrintable(u"internal text (%1) on screen: \"%2\"%3"_s.arg(phrase, text, report())));
        }
        if (fault != Fault::None) {
            QVERIFY2(!shownMessage().isEmpty(), qPrintable(report()));
            QVERIFY2(store->writes == 0, qPrintable(u"%1 writes to the store"_s.arg(store->writes)));
            QCOMPARE(videoCacheListing(), cacheBefore);
            if (!cell.keeps.isEmpty()) {
                QVERIFY2(router().currentPage()->name() == cell.route, qPrintable(u"the screen was left"_s + report()));
                QQmlExpression kept(qmlContext(screen()), screen(), cell.keeps);
                const QVariant held = kept.evaluate();
                QVERIFY2(!kept.hasError(), qPrintable(kept.error().toString()));
                QVERIFY2(held.toBool(), qPrintable(u"not kept: "_s + cell.keeps + report()));
            }
        }
        ++passed;
        qInfo().noquote() << u"%1 / %2: \"%3\""_s.arg(name, QString::fromLatin1(faultName(fault)), shownMessage());
    }
};

int runFaultSweep(int argc, char **argv, const QString &area)
{
    FaultSweep sweep(area);
    return QTest::qExec(&sweep, argc, argv);
}

} // namespace zen::sweep

#include "tst_fault_sweep.moc"
