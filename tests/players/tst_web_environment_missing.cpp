// A machine where the embedded browser can't run (here: its helper program is missing): the pages
// that need the browser environment say so, in place of a view that would stay blank.
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "features/shared/payment/web_checkout_payment_gateway.h"
#include "qml_modules.h"
#include "service_fixture.h"
#include "web_test_main.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <optional>

// Once per compilation: the files of this program may be compiled together.
#ifndef ZEN_TEST_WEB_PLUGIN_IMPORTED
#define ZEN_TEST_WEB_PLUGIN_IMPORTED
// Loads the app's root window in a process whose browser helper path leads nowhere, then opens
// what would need the browser and looks for a text in place of a view. initTestCase sets up the
// fixture, router, engine and window once, and the tests share them, so pagesSayWhy returns to
// /root after each row. checkoutSaysWhy goes past the router and hands the same window to a
// payment gateway as its host.
Q_IMPORT_QML_PLUGIN(Zenvaro_WebPlugin)
#endif

using namespace zen;
using namespace Qt::StringLiterals;

class TestWebEnvironmentMissing : public QObject {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;
    // Deleted by hand in cleanupTestCase. The QPointer turns null if the window goes earlier, and
    // deleting null does nothing.
    QPointer<QQuickWindow> window;

    // Empty while the router has no page yet, so the waiting checks can poll it during start-up.
    QString currentName() const { return router().currentPage() ? router().currentPage()->name() : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        fx->prefs->setString(u"CACHED_USER"_s, u"{\"id\":\"1001\",\"name\":\"Asha Verma\"}"_s);
        AppSettings::current().meetingHost = fx->server->baseUrl();
        AppSettings::current().viewerHost = fx->server->baseUrl();
        setRouterFactory(&buildRouter);
        resetRouter();
        engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*engine);
        QQmlComponent component(engine.get(), QUrl(u"qrc:/qt/qml/Zenvaro/Shared/MyApp.qml"_s));
        // The cast gives null both when the QML fails to load and when its root is not a window;
        // the check below then prints the load errors.
        window = qobject_cast<QQuickWindow *>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QTRY_VERIFY(currentName() == u"/root"_s);
    }
    void cleanupTestCase()
    {
        // The window goes first because its QML objects need the engine that made them, and the
        // fixture last because they may still use its services.
        delete window.data();
        engine.reset();
        fx.reset();
    }

    void pagesSayWhy_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("view");
        QTest::newRow("live class") << u"zoom-class"_s << u"zoomClassNoBrowser"_s << u"zoomClassView"_s;
        QTest::newRow("notes viewer") << u"class-pdf-viewer"_s << u"classPdfNoBrowser"_s << u"classPdfView"_s;
    }
    void pagesSayWhy()
    {
        QFETCH(QString, route);
        QFETCH(QString, message);
        QFETCH(QString, view);
        router().push(route, {});
        // The lookups below need the page's screen, so the new name alone is not enough to go on.
        QTRY_VERIFY(currentName() == route && router().currentPage()->screen());
        QQuickItem *text = nullptr;
        // Each retry searches afresh, and a null result stops the condition before isVisible is
        // called on it.
        QTRY_VERIFY((text = window->findChild<QQuickItem *>(message)) && text->isVisible());
        QCOMPARE(text->property("text").toString(),
                 u"This page can't be shown: the embedded browser could not be started."_s);
        // The view must not exist at all; a hidden one would fail here too.
        QVERIFY(!window->findChild<QObject *>(view));
        router().goLocation(u"/root"_s);
        QTRY_COMPARE(currentName(), u"/root"_s);
    }

    // The payment window says so too, with no view in it; closing it cancels the transaction.
    void checkoutSaysWhy()
    {
        payment::WebCheckoutPaymentGateway gateway(fx->server->baseUrl().resolved(QUrl(u"/checkout"_s)));
        gateway.setHostWindow(window);
        // Stays empty until the gateway reports, which lets the test tell "no answer yet" from
        // "answered with an error".
        std::optional<payment::PaymentGatewayResult> result;
        gateway.startTransaction(
            {u"MID01"_s, u"1027"_s, u"499.00"_s, u"token"_s,
             fx->server->baseUrl().resolved(QUrl(u"/callback"_s)).toString()},
            this, [&result](payment::PaymentGatewayResult r) { result = std::move(r); }, [] {});
        QTRY_VERIFY(gateway.activeSession() && gateway.activeSession()->dialog());
        QObject *dialog = gateway.activeSession()->dialog();
        QQuickItem *text = nullptr;
        QTRY_VERIFY((text = dialog->findChild<QQuickItem *>(u"webCheckoutNoBrowser"_s)) && text->isVisible());
        QCOMPARE(text->property("text").toString(),
                 u"This page can't be shown: the embedded browser could not be started."_s);
        QVERIFY(!dialog->findChild<QObject *>(u"webCheckoutView"_s));
        // Showing the message does not end the transaction; the result comes after the dialog is
        // closed.
        QVERIFY(!result);
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(result.has_value());
        // This looks inside the optional: a result has arrived, and it holds an error, not a
        // success.
        QVERIFY(!*result);
        QCOMPARE(result->error().code, u"cancelled"_s);
    }
};

int main(int argc, char **argv)
{
    // Qt WebEngine reads this variable when it looks for its helper program, so it must be set
    // before the application starts.
    qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess");
    return zen::test::runWebTest<TestWebEnvironmentMissing>(argc, argv);
}

#include "tst_web_environment_missing.moc"
