// The whole login road on screen: the client starts at "/" with nobody cached, a seeded student types
// the e-mail and password into the real screen and presses "LOGIN", and the signed-in area opens;
// logging out from the drawer leaves nothing of the student on screen, in memory or in the store.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;

using zen::test::scrollIntoView;

class TestLoginScreen : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;

    void click(const QString &name)
    {
        QQuickItem *item = find(name);
        QVERIFY2(item, qPrintable(name));
        // Let the form settle (a field's check hides its error text) and scroll the item into view,
        // as a user would before pressing it.
        QCoreApplication::processEvents();
        scrollIntoView(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QString snackText() const
    {
        QQuickItem *text = find(QStringLiteral("snackBarText"));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    // Every text the window's items hold, shown or not.
    static void collectTexts(QQuickItem *item, QStringList &out)
    {
        const QVariant text = item->property("text");
        if (text.isValid())
            out << text.toString();
        for (QQuickItem *child : item->childItems())
            collectTexts(child, out);
    }
    QStringList texts() const
    {
        QStringList out;
        if (window)
            collectTexts(window->contentItem(), out);
        return out;
    }

    NavigationBloc *navigation() const { return AppBlocs::of(engine.get())->navigationBloc(); }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine));
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
    }

    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    void seededStudentLogsIn()
    {
        QCOMPARE(router().location(), QStringLiteral("/"));
        zentest::LogCapture logs;

        const QString email = QStringLiteral("asha.verma@example.com");
        const QString password = QStringLiteral("Pass +&word 1");
        type(QStringLiteral("loginEmailField"), email);
        type(QStringLiteral("loginPasswordField"), password);
        click(QStringLiteral("loginButton"));

        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Login Successfully!"), 5000);
        QElapsedTimer sinceSuccess;
        sinceSuccess.start();

        // The request: four fields, in order, decoded intact by the stand-in.
        const auto req = fx->lastRequest(QStringLiteral("new_user_login"));
        QCOMPARE(req.method, QStringLiteral("POST"));
        const QList<QPair<QString, QString>> fields{
            {"email", email}, {"password", password}, {"platform", "windows"}, {"device_id", "machine-0001"}};
        QCOMPARE(req.form, fields);

        // The application-wide state holds the user before the signed-in area opens.
        NavigationBloc *nav = AppBlocs::of(engine.get())->navigationBloc();
        QVERIFY(nav->userNotifier.value());
        QCOMPARE(nav->userNotifier.value()->email, std::optional<QString>(email));
        QCOMPARE(router().location(), QStringLiteral("/"));

        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/root"), 3000);
        QVERIFY2(sinceSuccess.elapsed() >= 400, qPrintable(QString::number(sinceSuccess.elapsed())));
        QTRY_VERIFY(find(QStringLiteral("rootScreen")));
        QCOMPARE(router().pages().size(), qsizetype(1));

        // The cached entry: nine keys in order.
        const QString stored = fx->prefs->getString(QStringLiteral("CACHED_USER")).value_or(QString());
        const Json cached = parseJsonObject(stored.toUtf8());
        QStringList keys;
        for (auto it = cached.begin(); it != cached.end(); ++it)
            keys << toQString(it.key());
        QCOMPARE(keys,
                 (QStringList{"id", "email", "name", "phone", "address", "image", "city", "state", "otpIsVerified"}));
        QCOMPARE(toQString(cached["email"].get<std::string>()), email);

        QVERIFY(logs.contains(QStringLiteral("BODY: ")));
        QVERIFY(!logs.joined().contains(password));
    }

    void logInThenLogOut_data()
    {
        QTest::addColumn<bool>("clearFails");
        QTest::newRow("the store is cleared") << false;
        QTest::newRow("the store can't be cleared") << true;
    }

    void logInThenLogOut()
    {
        QFETCH(bool, clearFails);
        const QString email = QStringLiteral("asha.verma@example.com");
        const QString name = QStringLiteral("Asha Verma");
        type(QStringLiteral("loginEmailField"), email);
        type(QStringLiteral("loginPasswordField"), QStringLiteral("Pass +&word 1"));
        click(QStringLiteral("loginButton"));
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("rootScreen")), 5000);
        QTRY_VERIFY(!find(QStringLiteral("routerView"))->property("busy").toBool()); // the page has slid in
        QTRY_COMPARE(find(QStringLiteral("drawerUserName"))->property("text").toString(), name);
        navigation()->setNotificationCount(3); // as a dashboard would
        QVERIFY(fx->prefs->contains(QStringLiteral("CACHED_USER")));
        QVERIFY(fx->prefs->contains(QStringLiteral("DEVICE_ID")));
        QVERIFY(texts().join(QLatin1Char('\n')).contains(name));

        // The success message would hold the next one back for its four seconds.
        if (!snackText().isEmpty())
            click(QStringLiteral("snackBarClose"));
        QTRY_VERIFY(snackText().isEmpty());

        fx->prefs->failWrites = clearFails;
        click(QStringLiteral("rootMenuButton"));
        QObject *drawer = find<QObject>(QStringLiteral("drawerWidget"));
        QVERIFY(drawer);
        QTRY_COMPARE(drawer->property("opened").toBool(), true);
        QCOMPARE(find(QStringLiteral("drawerEntry9Text"))->property("text").toString(), QStringLiteral("Log Out"));
        click(QStringLiteral("drawerEntry9"));

        // The login screen alone, with empty fields.
        QTRY_COMPARE(router().location(), QStringLiteral("/"));
        QCOMPARE(router().pages().size(), qsizetype(1));
        QTRY_VERIFY(!find(QStringLiteral("rootScreen")));
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        QCOMPARE(find(QStringLiteral("loginEmailFieldInput"))->property("text").toString(), QString());

        if (clearFails)
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to clear saved data."));
        else
            QCOMPARE(snackText(), QString());

        // Nothing of the student: not on screen, not in the session, not in the store (unless it
        // refused to be cleared, which the message above says).
        const QString shown = texts().join(QLatin1Char('\n'));
        QVERIFY2(!shown.contains(name) && !shown.contains(email), qPrintable(shown));
        QVERIFY(!navigation()->hasUser());
        QVERIFY(!navigation()->userNotifier.value());
        QVERIFY(navigation()->userMap().isEmpty());
        QCOMPARE(navigation()->notificationCountValue(), 0);
        QCOMPARE(fx->prefs->contains(QStringLiteral("CACHED_USER")), clearFails);
        QCOMPARE(fx->prefs->contains(QStringLiteral("DEVICE_ID")), clearFails);
    }

    void wrongPasswordShowsTheServiceText()
    {
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha.verma@example.com"));
        type(QStringLiteral("loginPasswordField"), QStringLiteral("not-the-password"));
        QTest::keyClick(window, Qt::Key_Return); // Enter in the password field logs in too
        // The stand-in's "<p>Invalid email or password.</p>" as plain text.
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Invalid email or password."), 5000);
        QCOMPARE(router().location(), QStringLiteral("/"));
        QVERIFY(!fx->prefs->contains(QStringLiteral("CACHED_USER")));
    }

    // The screen hears every emitted state: each decline shows its own text, also one equal to the
    // one before (a loading state comes between them).
    void everyDeclineIsShown()
    {
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha.verma@example.com"));
        type(QStringLiteral("loginPasswordField"), QStringLiteral("secret12"));
        const QStringList reasons{"First reason", "Second reason", "Second reason"};
        for (const QString &reason : reasons) {
            fx->server->setOverride(QStringLiteral("new_user_login"),
                                    {200, R"({"Success":false,"Message":")" + reason.toUtf8() + R"("})", 0});
            const qsizetype before = fx->server->requests().size();
            click(QStringLiteral("loginButton"));
            QTRY_COMPARE_WITH_TIMEOUT(fx->server->requests().size(), before + 1, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(snackText(), reason, 5000);
            click(QStringLiteral("snackBarClose"));
            QTRY_VERIFY(snackText().isEmpty());
        }
        QCOMPARE(router().location(), QStringLiteral("/"));
    }

    void untouchedFieldsShowTheirErrors()
    {
        click(QStringLiteral("loginButton"));
        QTRY_COMPARE(find(QStringLiteral("loginEmailFieldError"))->property("text").toString(),
                     QStringLiteral("Please enter email"));
        QCOMPARE(find(QStringLiteral("loginPasswordFieldError"))->property("text").toString(),
                 QStringLiteral("Please enter password"));
        QVERIFY(fx->server->requests().isEmpty());
    }

    void lostConnectionEndsTheSpinner()
    {
        fx->server.reset(); // nobody answers at the client's address any more
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha.verma@example.com"));
        type(QStringLiteral("loginPasswordField"), QStringLiteral("secret12"));
        click(QStringLiteral("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("No Internet Connection"), 5000);
        QVERIFY(!find(QStringLiteral("loginLoading"))->isVisible());
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
