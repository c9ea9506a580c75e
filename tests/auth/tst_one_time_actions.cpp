// One request per one-time action, on the real screens against the stand-in while it holds its
// answer: a click, a second click 100 ms later and, where the form has one, the keyboard's Enter
// 100 ms after that send exactly one request, and the answer of that request is the one shown (a
// registration reaches the phone-code screen, a double "Buy Now" makes one cart order and one
// address form). A second press 200 ms after the success answer sends nothing either: the control
// stays busy until the screen has moved on. While busy, each control that a request blocks (these
// and the purchase screens' buttons) shows its spinner at 3:1 or more on its fill, as drawn.
#include "account_screen_driver.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/modules/data/models/sub_module.response.h"
#include "support/contrast.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrlQuery>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <functional>

using namespace zen;
using zentest::AccountScreens;

namespace {

const auth::UserModel SignedIn{auth::UserData{.id = "1001",
                                              .email = "asha.verma@example.com",
                                              .name = "Asha Verma",
                                              .phone = "9876543210",
                                              .city = "Jaipur",
                                              .otpIsVerified = "1"}};
const QString SignedInPassword = QStringLiteral("Pass +&word 1");
const QString RecoveringEmail = QStringLiteral("rohan.mehta@example.com");
// How long the stand-in holds each answer of the pressed action.
constexpr int HoldMs = 1500;

QString jsonText(const devserver::Json &value)
{
    return value.is_string()   ? QString::fromStdString(value.get<std::string>())
           : value.is_number() ? QString::number(value.get<qint64>())
                               : QString();
}

} // namespace

class TestOneTimeActions : public QObject {
    Q_OBJECT

    AccountScreens ui;

    // One row of the table: how to reach the action with a form that passes, what it sends, and
    // what its answer shows once the screen has moved on.
    struct Action {
        QString name;
        bool signedIn;
        QString endpoint;
        QString button;
        QString enterField; // the field whose Enter does what the button does; "" for none
        std::function<bool(TestOneTimeActions &)> prepare;
        std::function<bool(TestOneTimeActions &)> answerShown;
        // The first sign of the success answer, where the screen moves on later: its message.
        QString successMessage = {};
        // A request the screen sends after the success before it moves on (its answer is held).
        QString followUp = {};
    };

    bool settled() const
    {
        QQuickItem *view = ui.find(QStringLiteral("routerView"));
        return view && !view->property("busy").toBool();
    }

    bool open(const QString &route, const QueryValues &query, const QString &ready, const QVariant &extra = {})
    {
        router().push(route, query, extra);
        return QTest::qWaitFor([&] { return router().currentPage() && router().currentPage()->name() == route; },
                               5000) &&
               QTest::qWaitFor([&] { return ui.find(ready) && ui.find(ready)->isVisible() && settled(); }, 10000);
    }

    bool at(const QString &location) const { return router().location() == location; }

    qsizetype pagesNamed(const QString &name) const
    {
        qsizetype n = 0;
        for (const RoutePage *page : router().pages())
            n += page->name() == name;
        return n;
    }

    // A form request to the stand-in, as another device would send it.
    bool post(const QString &endpoint, const QList<QPair<QString, QString>> &form) const
    {
        QUrlQuery query;
        for (const auto &[key, value] : form)
            query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        QNetworkAccessManager nam;
        QNetworkRequest request(ui.fx->server->baseUrl().resolved(QUrl(QStringLiteral("/v_123_new_api/") + endpoint)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply *reply = nam.post(request, query.toString(QUrl::FullyEncoded).toUtf8());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool ok = reply->error() == QNetworkReply::NoError && reply->readAll().contains("\"Success\":true");
        reply->deleteLater();
        return ok;
    }

    // A recovery code asked for (and, with `verified`, confirmed) for RecoveringEmail.
    bool recoveryStarted(bool verified) const
    {
        if (!post(QStringLiteral("forgetpassword"), {{"email", RecoveringEmail}, {"device_token", ""}}))
            return false;
        return !verified ||
               post(QStringLiteral("verifyforgetpassword"), {{"email", RecoveringEmail}, {"code", recoveryCode()}});
    }
    QString recoveryCode() const
    {
        return jsonText(ui.controlState()["password_resets"][RecoveringEmail.toStdString()]["code"]);
    }

    QString snackShown() const { return ui.snackText(); }

    // A modal dialog is open: it takes every tap on the window.
    bool modalDialogOpen() const
    {
        const QList<QObject *> all = ui.window->findChildren<QObject *>();
        return std::any_of(all.cbegin(), all.cend(), [](QObject *o) {
            return o->inherits("QQuickPopup") && o->property("modal").toBool() && o->property("opened").toBool();
        });
    }

    // A dialog (a popup, not an item) is open.
    bool opened(const QString &dialog) const
    {
        QObject *popup = ui.find<QObject>(dialog);
        return popup && popup->property("opened").toBool();
    }

    static QList<Action> actions()
    {
        const auto typeAll = [](TestOneTimeActions &t, const QList<QPair<QString, QString>> &fields) {
            for (const auto &[field, value] : fields)
                if (!t.ui.type(field, value))
                    return false;
            return true;
        };
        return {
            {"registration", false, "user_register", "registerButton", "registerConfirmPasswordField",
             [typeAll](TestOneTimeActions &t) {
                 if (!t.open("register", {}, "registerButton") ||
                     !QTest::qWaitFor([&] { return t.ui.find("registerCourseDropdown")->isEnabled(); }, 5000) ||
                     !t.ui.click("registerCourseDropdown") ||
                     !QTest::qWaitFor([&] { return t.ui.find("registerCourseDropdownItem0"); }, 3000) ||
                     !t.ui.click("registerCourseDropdownItem0"))
                     return false;
                 return typeAll(t, {{"registerNameField", "Meera Iyer"},
                                    {"registerEmailField", "meera.iyer@example.com"},
                                    {"registerPhoneField", "9988776655"},
                                    {"registerCityField", "Chennai"},
                                    {"registerPasswordField", "secret12"},
                                    {"registerConfirmPasswordField", "secret12"}});
             },
             [](TestOneTimeActions &t) {
                 const QString newId = jsonText(t.ui.controlState()["users"].back()["id"]);
                 return t.at("/verify-phone?user_id=" + newId);
             },
             "OTP sent on registered email"},
            {"phone-code confirmation", false, "otp_verify", "verifyPhoneSubmit", "verifyPhoneCodeField",
             [](TestOneTimeActions &t) {
                 if (!t.post("user_register", {{"name", "Meera Iyer"},
                                               {"phone", "9988776655"},
                                               {"password", "secret12"},
                                               {"confirmpassword", "secret12"},
                                               {"email", "meera.iyer@example.com"}}))
                     return false;
                 const devserver::Json state = t.ui.controlState();
                 const QString id = jsonText(state["users"].back()["id"]);
                 return t.open("verify-phone", {{"user_id", id}}, "verifyPhoneSubmit") &&
                        t.ui.type("verifyPhoneCodeField", jsonText(state["otp_codes"][id.toStdString()]));
             },
             [](TestOneTimeActions &t) {
                 const auto cached = auth::cachedUserOrNone(*t.ui.fx->prefs);
                 return t.at("/root") && cached && cached->email == std::optional<QString>("meera.iyer@example.com");
             },
             "Login Successfully!"},
            {"recovery: send code", false, "forgetpassword", "forgetPasswordSubmit", "forgetPasswordEmailField",
             [](TestOneTimeActions &t) {
                 return t.open("forget-password", {}, "forgetPasswordSubmit") &&
                        t.ui.type("forgetPasswordEmailField", RecoveringEmail);
             },
             [](TestOneTimeActions &t) { return t.at("/verify-email?email=rohan.mehta%40example.com"); },
             "OTP sent successfully!"},
            {"recovery: verify code", false, "verifyforgetpassword", "verifyEmailVerify", "verifyEmailCodeField",
             [](TestOneTimeActions &t) {
                 return t.recoveryStarted(false) &&
                        t.open("verify-email", {{"email", RecoveringEmail}}, "verifyEmailVerify") &&
                        t.ui.type("verifyEmailCodeField", t.recoveryCode());
             },
             [](TestOneTimeActions &t) { return t.at("/create-new-password?email=rohan.mehta%40example.com"); },
             "Code has been verified Successfully!"},
            {"recovery: new password", false, "changepassword", "createNewPasswordSubmit",
             "createNewPasswordConfirmField",
             [typeAll](TestOneTimeActions &t) {
                 return t.recoveryStarted(true) &&
                        t.open("create-new-password", {{"email", RecoveringEmail}}, "createNewPasswordSubmit") &&
                        typeAll(t, {{"createNewPasswordField", "fresh-pass 9"},
                                    {"createNewPasswordConfirmField", "fresh-pass 9"}});
             },
             [](TestOneTimeActions &t) { return t.at("/") && t.ui.find("loginButton"); },
             "New password created successfully!"},
            {"change password", true, "updatepassword", "changePasswordUpdate", "",
             [typeAll](TestOneTimeActions &t) {
                 return t.open("change-password", {}, "changePasswordUpdate") &&
                        typeAll(t, {{"oldPassword", SignedInPassword},
                                    {"newPassword", "Twelve-chars"},
                                    {"confirmPassword", "Twelve-chars"}});
             },
             [](TestOneTimeActions &t) {
                 QQuickItem *bar = t.ui.find("plainSnackBar");
                 return bar && bar->isVisible() && bar->property("shownCount").toInt() == 1 &&
                        bar->property("message").toString() == "Password changed successfully";
             }},
            {"profile update", true, "updateprofile", "profileUpdate", "",
             [](TestOneTimeActions &t) {
                 return t.open("profile", {}, "profileUpdate") &&
                        QTest::qWaitFor([&] { return t.ui.fieldText("profileLocation") == "Jaipur"; }, 10000) &&
                        QTest::qWaitFor([&] { return t.ui.requestCount("myprofile") == 1; }, 5000);
             },
             [](TestOneTimeActions &t) { return t.snackShown() == "Profile updated successfully!" && t.at("/root"); },
             "Profile updated successfully!", "myprofile"},
            {"help request", true, "common_enquiry", "helpSubmit", "",
             [](TestOneTimeActions &t) { return t.open("help", {}, "helpSubmit"); },
             [](TestOneTimeActions &t) { return !t.snackShown().isEmpty(); }},
            {"enquiry", true, "common_enquiry", "helpSubmit", "",
             [](TestOneTimeActions &t) {
                 return t.open("enquiry", {{"city", "Jaipur"}, {"centerId", "1"}}, "helpSubmit");
             },
             [](TestOneTimeActions &t) { return !t.snackShown().isEmpty(); }},
            {"subscription (test series)", true, "subscribe", "detailFooterButton", "",
             [](TestOneTimeActions &t) {
                 return t.open("series-content-detail",
                               {{"title", "Series"}, {"series_id", "101"}, {"study_type", "series"}},
                               "detailFooterButton");
             },
             [](TestOneTimeActions &t) { return t.opened("subscribeDialog"); }},
            {"subscription (classroom)", true, "subscribe", "courseDetailFooterButton", "",
             [](TestOneTimeActions &t) {
                 return t.open("course-detail",
                               {{"title", "SSC Free Foundation"}, {"series_id", "214"}, {"study_type", "video_series"}},
                               "courseDetailFooterButton");
             },
             [](TestOneTimeActions &t) { return t.opened("subscribeClassCourseDialog"); }},
            {"Buy Now", true, "addtocart", "buyNowButton", "",
             [](TestOneTimeActions &t) {
                 modules::SubModuleData module;
                 module.id = "711";
                 module.catId = "8";
                 module.producttitle = "Indian Polity Notes";
                 module.price = "300";
                 module.discountprice = "250";
                 return t.open("sub-module-detail", {}, "buyNowButton", QVariant::fromValue(module));
             },
             [](TestOneTimeActions &t) {
                 return router().currentPage()->name() == "checkout-address" && t.pagesNamed("checkout-address") == 1;
             }},
            {"feedback", true, "submitfeedback", "feedbackSubmitButton", "",
             [](TestOneTimeActions &t) {
                 if (!t.open("result-analysis", {{"from", "start_exam"}, {"exam_id", "9001"}, {"result_id", "5001"}},
                             "feedbackButton") ||
                     !t.ui.click("feedbackButton") ||
                     !QTest::qWaitFor(
                         [&] { return t.ui.find("feedbackField") && t.ui.find("feedbackField")->isVisible(); }, 3000))
                     return false;
                 t.ui.find("feedbackField")->forceActiveFocus();
                 for (const char c : std::string_view("Good test"))
                     QTest::keyClick(t.ui.window.data(), c);
                 return true;
             },
             [](TestOneTimeActions &t) {
                 QQuickItem *field = t.ui.find("feedbackField");
                 return t.snackShown() == "Thank you for sharing your valuable feedback!" &&
                        !(field && field->isVisible());
             }},
        };
    }

    // The first sign of the success answer: its message where the screen moves on later, else what
    // the answer shows.
    bool succeeded(const Action &action)
    {
        return action.successMessage.isEmpty() ? action.answerShown(*this) : snackShown() == action.successMessage;
    }

    // A course purchase of the order the stand-in made for a class series.
    bool openBuyCourse()
    {
        const auto cart = QCoro::waitFor(sl.get<classroom::AddCourseToCart>()->call(
            {.videoSeriesId = "201", .userId = "1001", .price = "500", .productType = "video_series"}));
        if (!cart.hasValue() || !cart.value().data || !cart.value().data->orderId)
            return false;
        classroom::VideoDuration duration;
        duration.duration = "6";
        duration.durationType = "Months";
        duration.price = "500";
        return open("buy-course",
                    {{"title", "Polity Foundation"}, {"order_id", QString::number(*cart.value().data->orderId)}},
                    "payNowButton", QVariantMap{{"duration", QVariant::fromValue(duration)}});
    }
    bool openCheckout()
    {
        const auto cart = QCoro::waitFor(sl.get<classroom::AddCourseToCart>()->call({.studyMaterialId = "711",
                                                                                     .userId = "1001",
                                                                                     .catId = "8",
                                                                                     .price = "300",
                                                                                     .productType = "study_material"}));
        if (!cart.hasValue() || !cart.value().data || !cart.value().data->orderId)
            return false;
        return open("checkout",
                    {{"orderId", QString::number(*cart.value().data->orderId)},
                     {"productId", "711"},
                     {"productName", "Indian Polity Notes"},
                     {"productPrice", "250"},
                     {"deliverCharges", "50"},
                     {"city", "Jaipur"},
                     {"state", "Rajasthan"},
                     {"deliverAddress", "Asha Verma, 9876543210"}},
                    "payNowButton");
    }

    // A control that a request blocks: how to reach it, and the request its press sends.
    struct BusyControl {
        QString name;
        bool signedIn;
        QString endpoint;
        QString button;
        std::function<bool(TestOneTimeActions &)> prepare;
    };
    static QList<BusyControl> busyControls()
    {
        QList<BusyControl> all;
        for (const Action &a : actions())
            all.push_back({a.name, a.signedIn, a.endpoint, a.button, a.prepare});
        all.push_back(
            {"Apply (course purchase)", true, "applydiscount", "applyDiscountButton",
             [](TestOneTimeActions &t) { return t.openBuyCourse() && t.ui.type("discountCodeField", "SAVE50"); }});
        all.push_back({"Pay Now (course purchase)", true, "getPaymentToken", "payNowButton",
                       [](TestOneTimeActions &t) { return t.openBuyCourse(); }});
        all.push_back({"Pay now (module checkout)", true, "getPaymentToken", "payNowButton",
                       [](TestOneTimeActions &t) { return t.openCheckout(); }});
        return all;
    }

    // One data row per action or control, by its name.
    template <typename Item>
    static void addRows(const QList<Item> &all)
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }
    // Starts the client (signed in when the action asks) and opens the action's screen, ready for
    // the press; a failure fails the test.
    template <typename Item>
    void openScreenOf(const Item &item)
    {
        QVERIFY(ui.start(3 * HoldMs, item.signedIn ? std::optional(SignedIn) : std::nullopt));
        QVERIFY(QTest::qWaitFor([&] { return settled() && router().currentPage(); }, 10000));
        QVERIFY2(item.prepare(*this), qPrintable(router().location()));
        QVERIFY(ui.dismissSnack());
    }

private Q_SLOTS:
    void cleanup() { ui.stop(); }

    void doublePress_data() { addRows(actions()); }
    void doublePress()
    {
        QFETCH(int, row);
        const Action action = actions().at(row);
        openScreenOf(action);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ui.requestCount(action.endpoint), 0);

        ui.fx->server->setOverride(action.endpoint, {200, std::nullopt, HoldMs});
        QVERIFY(ui.click(action.button));
        QTest::qWait(100);
        QVERIFY(ui.click(action.button));
        if (!action.enterField.isEmpty()) {
            QTest::qWait(100);
            QQuickItem *field = ui.find(action.enterField + QStringLiteral("Input"));
            QVERIFY(field);
            field->forceActiveFocus();
            QTest::keyClick(ui.window.data(), Qt::Key_Return);
        }

        QTRY_VERIFY_WITH_TIMEOUT(action.answerShown(*this), 4 * HoldMs);
        // Any later answer would have arrived by now.
        QTest::qWait(HoldMs + 300);
        QCOMPARE(ui.requestCount(action.endpoint), 1);
        QVERIFY2(action.answerShown(*this), qPrintable(router().location() + " " + ui.snackText()));
    }

    // The answer is a success; 200 ms later, before the screen has moved on, the student presses
    // again (the control, where the screen still shows it and no dialog covers it, and the field's
    // Enter): nothing is sent, and the screen moves on as after the one request.
    void pressAfterSuccess_data() { doublePress_data(); }
    void pressAfterSuccess()
    {
        QFETCH(int, row);
        const Action action = actions().at(row);
        openScreenOf(action);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ui.requestCount(action.endpoint), 0);
        if (!action.followUp.isEmpty())
            ui.fx->server->setOverride(action.followUp, {200, std::nullopt, HoldMs});

        QVERIFY(ui.click(action.button));
        QTRY_VERIFY_WITH_TIMEOUT(succeeded(action), 4 * HoldMs);
        QCOMPARE(ui.requestCount(action.endpoint), 1);
        QTest::qWait(200);
        if (QQuickItem *button = ui.find(action.button); button && button->isVisible() && !modalDialogOpen())
            QVERIFY(ui.click(action.button));
        if (!action.enterField.isEmpty()) {
            QQuickItem *field = ui.find(action.enterField + QStringLiteral("Input"));
            if (field && field->isVisible()) {
                field->forceActiveFocus();
                QTest::keyClick(ui.window.data(), Qt::Key_Return);
            }
        }

        QTRY_VERIFY_WITH_TIMEOUT(action.answerShown(*this), 4 * HoldMs);
        // A second request would have been recorded by now.
        QTest::qWait(500);
        QCOMPARE(ui.requestCount(action.endpoint), 1);
        QVERIFY2(action.answerShown(*this), qPrintable(router().location() + " " + ui.snackText()));
    }

    // Pressed with its answer held, the control is busy: it takes no press, keeps its fill (as
    // drawn, beside its content) and shows its spinner at 3:1 or more on that fill (the most
    // contrasting pixel drawn where the spinner is).
    void busyLook_data() { addRows(busyControls()); }
    void busyLook()
    {
        QFETCH(int, row);
        const BusyControl control = busyControls().at(row);
        openScreenOf(control);
        if (QTest::currentTestFailed())
            return;

        ui.fx->server->setOverride(control.endpoint, {200, std::nullopt, 2 * HoldMs});
        QVERIFY(ui.click(control.button));
        // Held weakly: a control that never turns busy is gone with its page once the answer comes.
        const QPointer<QQuickItem> button = ui.find(control.button);
        QTRY_VERIFY(button && button->property("busy").toBool());
        QVERIFY(!button->isEnabled());
        QQuickItem *spinner = ui.find(control.button + QStringLiteral("Busy"));
        QVERIFY(spinner && spinner->isVisible());
        // The spinner fades in as it starts.
        QQuickItem *arc = spinner->property("contentItem").value<QQuickItem *>();
        QVERIFY(arc);
        QTRY_COMPARE(arc->opacity(), 1.0);
        QVERIFY(QQuickTest::qWaitForPolish(ui.window));
        const QImage drawn = ui.window->grabWindow();
        const qreal dpr = drawn.devicePixelRatio();
        if (const QString shots = qEnvironmentVariable("ZEN_SHOTS_DIR"); !shots.isEmpty())
            QVERIFY(drawn.save(shots + QStringLiteral("/busy_%1.png").arg(row)));

        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        const QColor fill = drawn.pixelColor((QPointF(box.left() + 4, box.center().y()) * dpr).toPoint());
        const QColor own = button->property("color").value<QColor>();
        QVERIFY2(std::abs(fill.red() - own.red()) <= 2 && std::abs(fill.green() - own.green()) <= 2 &&
                     std::abs(fill.blue() - own.blue()) <= 2,
                 qPrintable(fill.name() + " drawn for " + own.name()));
        const QRectF area = spinner->mapRectToScene(QRectF(0, 0, spinner->width(), spinner->height())) & box;
        QVERIFY(!area.isEmpty());
        double best = 1;
        for (int y = int(area.top() * dpr); y < int(area.bottom() * dpr); ++y)
            for (int x = int(area.left() * dpr); x < int(area.right() * dpr); ++x)
                best = std::max(best, zen::test::contrastRatio(drawn.pixelColor(x, y), fill));
        QVERIFY2(best >= 3, qPrintable(QString::number(best) + " on " + fill.name()));
        QCOMPARE(ui.requestCount(control.endpoint), 1);
    }

    // On the course purchase each button shows its own request alone: while "Apply" or "Pay Now"
    // waits for its answer, the other button takes no press but shows no spinner, and the pressed
    // button's spinner is the one turning in the window (the page's loading layer does not draw
    // another over it).
    void purchaseButtonsShowTheirOwnRequest_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("Apply") << "applyDiscountButton"
                               << "payNowButton"
                               << "applydiscount";
        QTest::newRow("Pay Now") << "payNowButton"
                                 << "applyDiscountButton"
                                 << "getPaymentToken";
    }
    void purchaseButtonsShowTheirOwnRequest()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, other);
        QFETCH(QString, endpoint);
        QVERIFY(ui.start(3 * HoldMs, SignedIn));
        QVERIFY(QTest::qWaitFor([&] { return settled() && router().currentPage(); }, 10000));
        QVERIFY(openBuyCourse());
        QVERIFY(ui.type("discountCodeField", "SAVE50"));
        QVERIFY(ui.dismissSnack());

        ui.fx->server->setOverride(endpoint, {200, std::nullopt, 2 * HoldMs});
        QVERIFY(ui.click(pressed));
        QPointer<QQuickItem> button = ui.find(pressed);
        QTRY_VERIFY(button && button->property("busy").toBool());
        QQuickItem *spinner = ui.find(pressed + QStringLiteral("Busy"));
        QVERIFY(spinner);
        QQuickItem *root =
            ui.window->contentItem()->parentItem() ? ui.window->contentItem()->parentItem() : ui.window->contentItem();
        const QRectF inWindow(0, 0, ui.window->width(), ui.window->height());
        // Sampled over the wait: a spinner that shows a moment later counts too.
        for (int i = 0; i < 10 && button && button->property("busy").toBool(); ++i) {
            QQuickItem *otherButton = ui.find(other);
            QVERIFY(otherButton);
            QVERIFY(!otherButton->isEnabled());
            QVERIFY2(!otherButton->property("busy").toBool(), qPrintable(other));
            QList<QQuickItem *> turning;
            zen::test::collect(
                root,
                [&](QQuickItem *item) {
                    return item->inherits("QQuickBusyIndicator") && item->property("running").toBool() &&
                           zen::test::shown(item) &&
                           item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).intersects(inWindow);
                },
                turning);
            QCOMPARE(turning, QList<QQuickItem *>{spinner});
            QTest::qWait(100);
        }
        QCOMPARE(ui.requestCount(endpoint), 1);
    }
};

QTEST_MAIN(TestOneTimeActions)
#include "tst_one_time_actions.moc"
