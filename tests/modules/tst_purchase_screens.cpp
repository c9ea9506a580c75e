// The purchase screens on the real router, holders and QML against the in-process stand-in, with the
// real web checkout dialog: the study-module road from the dashboard's tile to the stand-in's
// checkout and back to the root screen, and the course purchase pushed by its route with a
// discount; the checkout's other answers (declined, cancelled, closed, a token reply without data)
// on both screens; the buttons at a screen's bottom stay in sight while a message shows. With
// ZEN_SCREENSHOT_DIR set, the tests save what they show.
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/modules/data/models/sub_module.response.h"
#include "features/shared/payment/web_checkout_payment_gateway.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "forged_callback_page.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "startup.h"
#include "support/log_capture.h"
#include "web_test_main.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScopeGuard>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <algorithm>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"9876543210",)"
                     uR"("address":"12 MG Road","city":"Pune"})"_s;
const QString Mid = u"ZENDEV11223344556677"_s;
const QString Failed = u"Payment Failed!, Please try again."_s;

using zen::test::shown;

QQuickItem *named(QQuickItem *root, const QString &name)
{
    return zen::test::findItem(root, name);
}

} // namespace

class TestPurchaseScreens : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;

    QString base() const
    {
        QString b = fx->server->baseUrl().toString();
        return b.endsWith(u'/') ? b.chopped(1) : b;
    }
    QQuickItem *item(const QString &name) const { return named(screen(), name); }
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : u"<no %1>"_s.arg(name);
    }
    bool on(const QString &route)
    {
        return QTest::qWaitFor([&] { return router().currentPage()->name() == route && screen() && settled(); }, 30000);
    }
    int requests(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint || r.path == endpoint;
        return n;
    }
    bool tap(QQuickItem *target)
    {
        if (!target || !shown(target) || !target->isEnabled())
            return false;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        return true;
    }
    bool tap(const QString &name)
    {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor([&] { return (target = item(name)) && shown(target); }, 5000))
            return false;
        return tap(target);
    }
    void type(const QString &field, const QString &value)
    {
        QQuickItem *input = item(field + u"Input"_s);
        QVERIFY2(input, qPrintable(field));
        input->setProperty("text", value);
    }
    void snapshot(const QString &name) { SceneDriver::snapshot(u"purchase_"_s + name); }
    payment::WebCheckoutSession *session() const
    {
        auto web = std::dynamic_pointer_cast<payment::WebCheckoutPaymentGateway>(sl.get<payment::PaymentGateway>());
        return web ? web->activeSession() : nullptr;
    }
    // The web view of the open checkout once the stand-in's checkout page is shown in it.
    QObject *checkoutPage()
    {
        QObject *view = nullptr;
        const bool loaded = QTest::qWaitFor(
            [&] {
                payment::WebCheckoutSession *s = session();
                view = s && s->dialog() ? s->dialog()->findChild<QObject *>(u"webCheckoutView"_s) : nullptr;
                return view && view->property("url").toUrl().path() == "/gateway/checkout"_L1 &&
                       !view->property("loading").toBool();
            },
            30000);
        return loaded ? view : nullptr;
    }
    // What the student does in the open checkout: "pay", "decline", "cancel" or "close"; or what a
    // page does there: "elsewhere" (the page sends the view to a page of another origin that would
    // post a made-up success to the callback; the student then closes the dialog) or "get" (a GET
    // to the callback with a made-up success in its query).
    void act(const QString &action)
    {
        QObject *view = checkoutPage();
        QVERIFY(view);
        const QString callback = base() + u"/payment/paymentsuccess"_s;
        const QString order = fx->lastRequest(u"getPaymentToken"_s).value(u"order_id"_s);
        if (action == "elsewhere"_L1) {
            zentest::LogCapture log;
            const std::unique_ptr<devserver::DevServer> elsewhere = zentest::forgedCallbackPage(callback, order);
            const QString forged = elsewhere->baseUrl().resolved(QUrl(u"/forged"_s)).toString();
            QVERIFY(QMetaObject::invokeMethod(view, "runJavaScript",
                                              Q_ARG(QString, u"location.href = '%1'"_s.arg(forged))));
            QVERIFY(QTest::qWaitFor([&] { return !log.startingWith(u"The payment window does not go to"_s).isEmpty(); },
                                    10000));
            QCOMPARE(elsewhere->requestCount(u"/forged"_s), 0);
            QVERIFY(checkoutPage());
        }
        if (action == "close"_L1 || action == "elsewhere"_L1) {
            auto *close = session()->dialog()->findChild<QQuickItem *>(u"webCheckoutClose"_s);
            QVERIFY(tap(close));
        } else if (action == "get"_L1) {
            QVERIFY(QMetaObject::invokeMethod(
                view, "runJavaScript",
                Q_ARG(QString, u"location.href = '%1?TXNID=20269999999999999999&ORDERID=%2&STATUS=TXN_SUCCESS'"_s.arg(
                                   callback, order))));
        } else {
            QVERIFY(QMetaObject::invokeMethod(view, "runJavaScript",
                                              Q_ARG(QString, u"document.getElementById('%1').click()"_s.arg(action))));
        }
    }
    QString cartOrder()
    {
        const auto cart = QCoro::waitFor(sl.get<classroom::AddCourseToCart>()->call(
            {.videoSeriesId = u"201"_s, .userId = u"1001"_s, .price = u"500"_s, .productType = u"video_series"_s}));
        return cart.hasValue() && cart.value().data && cart.value().data->orderId
                   ? QString::number(*cart.value().data->orderId)
                   : QString();
    }
    SnackBarUtil *snackBars() const
    {
        const int typeId = qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil");
        return typeId >= 0 ? engine->singletonInstance<SnackBarUtil *>(typeId) : nullptr;
    }
    QRectF sceneRect(QQuickItem *i) const { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
    // The button is drawn where it stands: a spot inside it above its label shows its own fill.
    static bool drawn(const QImage &frame, QQuickItem *button, qreal scale)
    {
        const QPointF spot = button->mapToScene(QPointF(button->width() / 2, 4));
        const QColor got = frame.pixelColor((spot * scale).toPoint());
        const QColor want = button->property("shownColor").value<QColor>();
        return qAbs(got.red() - want.red()) <= 3 && qAbs(got.green() - want.green()) <= 3 &&
               qAbs(got.blue() - want.blue()) <= 3;
    }
    // A button's label is drawn as written, in full: not capitalised by the style, not elided.
    bool asWritten(const QString &name, const QString &label) const
    {
        QQuickItem *shownText = item(name + u"Text"_s);
        if (!shownText || text(name) != label)
            return false;
        return shownText->property("font").value<QFont>().capitalization() == QFont::MixedCase &&
               !shownText->property("truncated").toBool() && shownText->width() >= shownText->implicitWidth() - 0.5;
    }
    // The reports the outbox keeps for the student, as stored.
    QJsonObject keptReports() const
    {
        const auto text = fx->prefs->getString(paymentOutboxKey(u"1001"_s));
        return QJsonDocument::fromJson(text.value_or(QString()).toUtf8()).object().value(u"reports"_s).toObject();
    }
    QString tokenOf(const QString &order) const
    {
        return toQString(fx->server->state()["classroom"]["orders"][toStd(order)].value("txn_token", std::string()));
    }
    QVariantMap course(const QString &price)
    {
        classroom::VideoDuration d;
        d.duration = u"6"_s;
        d.durationType = u"Months"_s;
        d.price = price;
        return {{u"duration"_s, QVariant::fromValue(d)}};
    }
    void openBuyCourse(const QString &order)
    {
        router().push(u"buy-course"_s, {{u"title"_s, u"Polity Foundation"_s}, {u"order_id"_s, order}},
                      course(u"500"_s));
        QVERIFY(on(u"buy-course"_s));
    }
    void openCheckout(const QString &order)
    {
        router().push(u"checkout"_s, {{u"orderId"_s, order},
                                      {u"productId"_s, u"711"_s},
                                      {u"productName"_s, u"Indian Polity Notes"_s},
                                      {u"productPrice"_s, u"250"_s},
                                      {u"deliverCharges"_s, u"50"_s},
                                      {u"city"_s, u"Pune"_s},
                                      {u"state"_s, u"Maharashtra"_s},
                                      {u"deliverAddress"_s, u"Asha Verma, 9876543210"_s}});
        QVERIFY(on(u"checkout"_s));
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
        fx->prefs->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
        AppSettings::current().paymentMerchantId = Mid;
        AppSettings::current().paymentCallbackUrl = base() + u"/payment/paymentsuccess"_s;
        AppSettings::current().paymentCheckoutUrl = QUrl(base() + u"/gateway/checkout"_s);
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine, {.imageCache = false}));
        QVERIFY(on(u"/root"_s));
    }
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    void theModuleRoad()
    {
        zentest::LogCapture log;
        // The dashboard's tile asks for the categories of type "4".
        QQuickItem *tile = nullptr;
        QVERIFY(
            QTest::qWaitFor([&] { return (tile = named(screen(), u"filterTileModules"_s)) && shown(tile); }, 10000));
        zen::test::scrollIntoView(tile, true);
        QVERIFY(QTest::qWaitFor([&] { return tile->width() > 0 && settled(); }, 5000));
        QCoreApplication::processEvents();
        QVERIFY(tap(tile));
        QVERIFY2(on(u"modules"_s), qPrintable(router().currentPage()->name() + u" "_s +
                                              QString::number(tile->mapToScene(QPointF(0, 0)).y()) + u" "_s +
                                              QString::number(window->height())));
        QCOMPARE(fx->lastRequest(u"getactivemaincategories"_s).value(u"type"_s), u"4"_s);
        QCOMPARE(text(u"appBarTitle"_s), u"Books & Modules"_s);

        QVERIFY(tap(u"moduleCategoryRow0"_s));
        QVERIFY(on(u"sub-modules"_s));
        QCOMPARE(text(u"appBarTitle"_s), u"State Services Modules"_s);
        QVERIFY(QTest::qWaitFor([&] { return item(u"subModuleRow2"_s); }, 10000));
        QVERIFY(tap(u"topicWiseTab"_s));
        QVERIFY(QTest::qWaitFor(
            [&] { return fx->lastRequest(u"get_studymaterial"_s).value(u"type"_s) == "indivisual"_L1; }, 5000));
        QCOMPARE(fx->lastRequest(u"get_studymaterial"_s).value(u"catid"_s), u"8"_s);
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem *row = item(u"subModuleRow1"_s);
                return row && named(row, u"subModuleTitle"_s)->property("text") == u"Geography Map Workbook"_s;
            },
            10000));
        QCOMPARE(named(item(u"subModuleRow0"_s), u"subModuleTag"_s)->property("text").toString(), u"PAID"_s);
        QCOMPARE(named(item(u"subModuleRow1"_s), u"subModuleTag"_s)->property("text").toString(), u"FREE"_s);
        QVERIFY(asWritten(u"comboPacksTab"_s, u"Combo Packs"_s));
        QVERIFY(asWritten(u"topicWiseTab"_s, u"Topic Wise"_s));
        snapshot(u"sub_modules"_s);

        QVERIFY(tap(u"subModuleRow0"_s));
        QVERIFY(on(u"sub-module-detail"_s));
        QCOMPARE(text(u"appBarTitle"_s), u"Indian Polity Notes"_s);
        QCOMPARE(text(u"subModulePrice"_s), u"₹ 250/- "_s);
        QCOMPARE(text(u"subModuleListPrice"_s), u" 300/-"_s);
        QVERIFY(item(u"subModuleListPrice"_s)->property("font").value<QFont>().strikeOut());
        QVERIFY(asWritten(u"buyNowButton"_s, u"Buy Now"_s));
        snapshot(u"detail"_s);

        QVERIFY(tap(u"buyNowButton"_s));
        QVERIFY(on(u"checkout-address"_s));
        const auto cart = fx->lastRequest(u"addtocart"_s);
        QCOMPARE(cart.form.size(), 11);
        QCOMPARE(cart.value(u"price"_s), u"300"_s);
        QCOMPARE(cart.value(u"study_material_id"_s), u"711"_s);
        const QString order = router().currentPage()->value(u"orderId"_s).value_or(QString());
        QVERIFY(order.toLongLong() > 0);
        QCOMPARE(text(u"nameFieldInput"_s), u"Asha Verma"_s);
        QCOMPARE(text(u"mobileFieldInput"_s), u"9876543210"_s);
        QCOMPARE(text(u"emailFieldInput"_s), u"asha.verma@example.com"_s);
        QCOMPARE(text(u"cityFieldInput"_s), u"Pune"_s);
        QCOMPARE(text(u"addressFieldInput"_s), u"12 MG Road"_s);
        QCOMPARE(text(u"pincodeFieldInput"_s), QString());
        type(u"pincodeField"_s, u"411001"_s);
        type(u"stateField"_s, u"Maharashtra"_s);
        snapshot(u"address"_s);

        QVERIFY(tap(u"addressNextButton"_s));
        QVERIFY(on(u"order-summary"_s));
        QCOMPARE(text(u"orderProductPrice"_s), u"250.0"_s);
        QCOMPARE(text(u"orderDelivery"_s), u"50"_s);
        QCOMPARE(text(u"orderAmountPayable"_s), u"300.0"_s);
        QCOMPARE(router().currentPage()->value(u"deliverAddress"_s).value_or(QString()),
                 u"Asha Verma, 9876543210, asha.verma@example.com, , 12 MG Road, Pune, Maharashtra, 411001"_s);
        snapshot(u"summary"_s);

        QVERIFY(tap(u"paymentMethodButton"_s));
        QVERIFY(on(u"checkout"_s));
        QCOMPARE(text(u"paymentMethodHeading"_s), u"Payment Method"_s);
        snapshot(u"checkout"_s);
        QVERIFY(tap(u"payNowButton"_s));
        QVERIFY(checkoutPage());
        QVERIFY(!item(u"payNowButton"_s)->isEnabled()); // no second payment while this one runs
        snapshot(u"dialog"_s);
        const QString token = tokenOf(order);
        QVERIFY(!token.isEmpty());
        act(u"pay"_s);

        QVERIFY(on(u"/root"_s));
        QVERIFY(QTest::qWaitFor([&] { return snackText() == "Payment Completed Successfully!"_L1; }, 10000));
        QCOMPARE(router().pages().size(), 1);
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(fx->lastRequest(u"getPaymentToken"_s).value(u"price"_s), u"300.0"_s);
        QCOMPARE(requests(u"/payment/paymentsuccess"_s), 1);
        QCOMPARE(requests(u"buynow_response"_s), 1);
        QStringList keys;
        for (const auto &[key, value] : fx->lastRequest(u"buynow_response"_s).form)
            keys << key;
        QCOMPARE(keys, (QStringList{u"user_id"_s, u"transaction_id"_s, u"response"_s, u"order_id"_s, u"device_id"_s,
                                    u"platform"_s, u"discount_code"_s}));
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"order_id"_s), order);
        QVERIFY(!log.joined().contains(token));
    }

    void buyCourseNeedsItsDuration()
    {
        router().push(u"buy-course"_s, {{u"title"_s, u"Polity"_s}});
        QQuickItem *title = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (title = window->findChild<QQuickItem *>(u"routeErrorTitle"_s)) && shown(title); }, 5000));
        QCOMPARE(title->property("text").toString(), u"This page can't be opened"_s);
    }

    void aCoursePurchaseWithADiscount()
    {
        const QString order = cartOrder();
        QVERIFY(!order.isEmpty());
        openBuyCourse(order);
        QCOMPARE(text(u"appBarTitle"_s), u"Buy Our Courses"_s);
        QCOMPARE(text(u"buyCourseTitle"_s), u"Polity Foundation"_s);
        QCOMPARE(text(u"buyCourseDuration"_s), u"6 Months"_s);
        QCOMPARE(text(u"buyCoursePrice"_s), u"500"_s);
        QCOMPARE(text(u"buyCourseDiscount"_s), u"0.0"_s);
        QCOMPARE(text(u"buyCourseFinalPrice"_s), u"500.0"_s);
        QVERIFY(asWritten(u"applyDiscountButton"_s, u"Apply"_s));
        type(u"discountCodeField"_s, u"SAVE50"_s);
        QVERIFY(tap(u"applyDiscountButton"_s));
        QVERIFY(QTest::qWaitFor([&] { return item(u"removeDiscountButton"_s); }, 5000));
        QCOMPARE(text(u"buyCourseTotal"_s), u"500"_s);
        QCOMPARE(text(u"buyCourseDiscount"_s), u"50.0"_s);
        QCOMPARE(text(u"buyCourseFinalPrice"_s), u"450.0"_s);
        QVERIFY(asWritten(u"removeDiscountButton"_s, u"Remove"_s));
        snapshot(u"buy_course"_s);

        QVERIFY(tap(u"payNowButton"_s));
        QVERIFY(checkoutPage());
        const auto t = fx->lastRequest(u"getPaymentToken"_s);
        QCOMPARE(t.value(u"price"_s), u"450.0"_s);
        QCOMPARE(t.value(u"platform"_s), u"windows"_s);
        QCOMPARE(t.value(u"device_id"_s), u"machine-0001"_s);
        QCOMPARE(t.value(u"duration"_s), u"6"_s);
        QCOMPARE(t.value(u"duration_type"_s), u"Months"_s);
        QVERIFY(!item(u"payNowButton"_s)->isEnabled());
        QVERIFY(!item(u"removeDiscountButton"_s)->isEnabled());
        snapshot(u"buy_course_dialog"_s);
        act(u"pay"_s);
        QVERIFY(on(u"/root"_s));
        QVERIFY(QTest::qWaitFor([&] { return snackText() == "Payment Completed Successfully!"_L1; }, 10000));
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"discount_code"_s), u"SAVE50"_s);
        QCOMPARE(requests(u"buynow_response"_s), 1);
    }

    void buttonsStayAboveAMessage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons");
        // The summary is met with a message still up when "Order Summary" leads back from a failed
        // checkout; the detail shows a refused cart's message right over its "Buy Now".
        QTest::newRow("order summary") << u"order-summary"_s
                                       << QStringList{u"deliveryAddressButton"_s, u"paymentMethodButton"_s};
        QTest::newRow("module detail") << u"sub-module-detail"_s << QStringList{u"buyNowButton"_s};
    }
    void buttonsStayAboveAMessage()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        if (screen == "order-summary"_L1) {
            router().push(screen, {{u"orderId"_s, u"1027"_s},
                                   {u"productName"_s, u"Indian Polity Notes"_s},
                                   {u"productPrice"_s, u"250"_s},
                                   {u"deliverCharges"_s, u"50"_s}});
        } else {
            modules::SubModuleData module;
            module.id = u"711"_s;
            module.catId = u"8"_s;
            module.producttitle = u"Indian Polity Notes"_s;
            module.price = u"300"_s;
            module.discountprice = u"250"_s;
            router().push(screen, {}, QVariant::fromValue(module));
        }
        QVERIFY(on(screen));
        // The message must stay up until the test dismisses it, however slow the machine is.
        const int displayTime = snackBars()->displayTime();
        snackBars()->setDisplayTime(10 * 60 * 1000);
        const auto restore = qScopeGuard([&] { snackBars()->setDisplayTime(displayTime); });
        QHash<QString, qreal> restingBottom;
        for (const QString &name : buttons) {
            QVERIFY2(item(name), qPrintable(name));
            restingBottom[name] = sceneRect(item(name)).bottom();
        }

        if (screen == "order-summary"_L1) {
            snackBars()->showError(Failed);
        } else {
            fx->server->setOverride(u"addtocart"_s, {200, R"({"Success":false,"Message":"Out of stock"})"_ba, 0});
            QVERIFY(tap(u"buyNowButton"_s));
        }
        QVERIFY(QTest::qWaitFor([&] { return !snackText().isEmpty(); }, 30000));
        QQuickItem *bar = window->findChild<QQuickItem *>(u"snackBar"_s);
        QVERIFY(bar);
        QVERIFY(
            QTest::qWaitFor([&] { return sceneRect(item(buttons.first())).bottom() < sceneRect(bar).top(); }, 30000));
        QTest::mouseMove(window, QPoint(2, 2)); // no hover look on the buttons
        QVERIFY(QTest::qWaitFor(
            [&] {
                return bar->opacity() == 1.0 && std::ranges::none_of(buttons, [&](const QString &name) {
                           return item(name)->property("hovered").toBool();
                       });
            },
            30000)); // the message has faded in
        const QImage frame = window->grabWindow();
        const qreal scale = frame.width() / qreal(window->width());
        snapshot(u"message_over_"_s + screen);
        for (const QString &name : buttons) {
            QQuickItem *button = item(name);
            QVERIFY2(!sceneRect(button).intersects(sceneRect(bar)), qPrintable(name));
            QVERIFY2(drawn(frame, button, scale), qPrintable(name));
        }
        const int carts = requests(u"addtocart"_s);
        QVERIFY(tap(buttons.last())); // still in reach
        if (screen == "order-summary"_L1)
            QVERIFY(on(u"checkout"_s));
        else
            QVERIFY(QTest::qWaitFor(
                [&] { return requests(u"addtocart"_s) == carts + 1 && snackBars()->pendingCount() == 1; }, 30000));

        // Once the message goes, the buttons are back at the bottom.
        if (screen == "order-summary"_L1)
            router().pop();
        QVERIFY(on(screen));
        while (!snackText().isEmpty())
            snackBars()->dismiss();
        for (const QString &name : buttons)
            QVERIFY(QTest::qWaitFor([&] { return qFuzzyCompare(sceneRect(item(name)).bottom(), restingBottom[name]); },
                                    30000));
    }

    // The address form cuts the mobile number at 10 characters and the pincode at 6, whether typed
    // or pasted.
    void addressLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        for (const bool pasted : {false, true}) {
            const char *how = pasted ? "pasted" : "typed";
            QTest::addRow("mobile, %s", how) << u"mobileField"_s << pasted << u"987654321012"_s << u"9876543210"_s;
            QTest::addRow("pincode, %s", how) << u"pincodeField"_s << pasted << u"41100199"_s << u"411001"_s;
        }
    }
    void addressLimits()
    {
        QFETCH(QString, field);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        router().push(u"checkout-address"_s, {{u"orderId"_s, u"1027"_s},
                                              {u"id"_s, u"711"_s},
                                              {u"name"_s, u"Indian Polity Notes"_s},
                                              {u"price"_s, u"250"_s},
                                              {u"delivery"_s, u"50"_s}});
        QVERIFY(on(u"checkout-address"_s));
        QQuickItem *box = item(field + u"Input"_s);
        QVERIFY(box);
        box->setProperty("text", QString());
        // Keys go to the focused window's focused field: both take their time on a loaded machine.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QVERIFY(tap(box));
        QVERIFY(QTest::qWaitFor([&] { return box->hasActiveFocus(); }, 30000));
        if (pasted) {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(window.data(), QKeySequence::Paste);
        } else {
            for (const QChar c : input)
                QTest::keyClick(window.data(), c.toLatin1());
        }
        QTRY_COMPARE_WITH_TIMEOUT(box->property("text").toString(), kept, 30000);
    }

    void aKeptReportOnTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("again"); // "next press", "dashboard again" or "dashboard again, refused"
        for (const char *screen : {"checkout", "buy-course"})
            for (const char *again : {"next press", "dashboard again", "dashboard again, refused"})
                QTest::addRow("%s: %s", screen, again) << QString::fromLatin1(screen) << QString::fromLatin1(again);
    }
    void aKeptReportOnTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, again);
        const QString order = cartOrder();
        if (screen == "checkout"_L1)
            openCheckout(order);
        else
            openBuyCourse(order);
        QStringList successes;
        QStringList errors;
        const auto watch = connect(snackBars(), &SnackBarUtil::currentChanged, this, [&] {
            if (snackBars()->showing())
                (snackBars()->isError() ? errors : successes) << snackBars()->message();
        });
        const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        // The service takes the report but answers 500.
        fx->server->setOverride(u"buynow_response"_s, {500, std::nullopt, 0, 1});
        QVERIFY(tap(u"payNowButton"_s));
        act(u"pay"_s);
        QVERIFY(QTest::qWaitFor([&] { return snackText() == u"Server Failure"_s; }, 20000));
        QVERIFY(!keptReports().isEmpty());
        snackBars()->dismiss();

        // Sent again, held a moment by the stand-in.
        const bool refused = again == "dashboard again, refused"_L1;
        fx->server->setOverride(
            u"buynow_response"_s,
            {200, refused ? std::optional(R"({"Success":false,"Message":"Payment not confirmed"})"_ba) : std::nullopt,
             1500, 1});
        if (refused) {
            // The service's verdict, though no purchase screen waits for it: its message, once.
            router().goLocation(u"/root"_s);
            QVERIFY(on(u"/root"_s));
            QVERIFY(QTest::qWaitFor([&] { return snackText() == u"Payment not confirmed"_s; }, 10000));
            QTest::qWait(300);
            QCOMPARE(errors, (QStringList{u"Server Failure"_s, u"Payment not confirmed"_s}));
            QVERIFY(successes.isEmpty());
            QCOMPARE(requests(u"buynow_response"_s), 2);
            QVERIFY(keptReports().isEmpty());
            return;
        }
        if (again == "next press"_L1) {
            QVERIFY(QTest::qWaitFor([&] { return item(u"payNowButton"_s)->isEnabled(); }, 5000));
            QVERIFY(tap(u"payNowButton"_s));
            QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 2; }, 5000));
            QVERIFY(!session()); // no gateway
            snapshot(u"kept_report_resent_"_s + screen);
        } else {
            router().goLocation(u"/root"_s);
            QVERIFY(on(u"/root"_s));
            QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 2; }, 5000));
        }
        QVERIFY(on(u"/root"_s));
        QVERIFY(QTest::qWaitFor([&] { return snackText() == u"Payment Completed Successfully!"_s; }, 10000));
        QTest::qWait(300);
        QCOMPARE(successes, QStringList{u"Payment Completed Successfully!"_s});
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(requests(u"/gateway/checkout"_s), 1);
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"transaction_id"_s),
                 toQString(fx->server->state()["classroom"]["orders"][toStd(order)].value("paid_transaction",
                                                                                          std::string())));
        QVERIFY(keptReports().isEmpty());
    }

    void otherCheckoutAnswers_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("action"); // "decline", "cancel", "close", "elsewhere", "get" or "no data"
        // Every answer but "Pay" (the roads above) on both screens, and the made-up answers that
        // are none; the dialog's own table is in tests/payment.
        for (const char *screen : {"checkout", "buy-course"})
            for (const char *action : {"decline", "cancel", "close", "elsewhere", "get", "no data"})
                QTest::addRow("%s: %s", screen, action) << QString::fromLatin1(screen) << QString::fromLatin1(action);
    }
    void otherCheckoutAnswers()
    {
        QFETCH(QString, screen);
        QFETCH(QString, action);
        const QString order = cartOrder();
        if (screen == "checkout"_L1)
            openCheckout(order);
        else
            openBuyCourse(order);
        if (action == "no data"_L1)
            fx->server->setOverride(u"getPaymentToken"_s, {200, R"({"Success":true,"Message":"ok"})"_ba, 0});
        QVERIFY(tap(u"payNowButton"_s));
        if (action != "no data"_L1)
            act(action);
        QVERIFY(QTest::qWaitFor([&] { return snackText() == Failed; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !session(); }, 5000));
        QCOMPARE(router().currentPage()->name(), screen);
        QCOMPARE(requests(u"buynow_response"_s), 0);
        QVERIFY(keptReports().isEmpty());
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QVERIFY(QTest::qWaitFor([&] { return item(u"payNowButton"_s)->isEnabled(); }, 5000));
    }
};

int main(int argc, char **argv)
{
    return zen::test::runWebTest<TestPurchaseScreens>(argc, argv);
}

#include "tst_purchase_screens.moc"
