// The client as a screen reader meets it: the tree that the desktop accessibility bus shows for the
// login road and for the shared views. Each check names what a sighted person sees on screen, with
// the role and name a screen reader announces.
#include "atspi_reader.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;
using zentest::AccessibleTree;

namespace {

// What a screen reader must find, one entry per line: "role|name" or "role|name|description"; an
// empty role matches any.
using Expected = QStringList;

// The entries of `expected` that the tree does not show.
QStringList missingFrom(const AccessibleTree &tree, const Expected &expected)
{
    // Entries come back unchanged and in order, so they can be printed as they are. For "push
    // button|Notifications|0" the node must have that role and name and the description "0";
    // "|Loading" has an empty role and is searched by name alone.
    QStringList missing;
    for (const QString &entry : expected) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        const zentest::AccessibleNode *node =
            parts.value(0).isEmpty() ? tree.showingNamed(parts.value(1)) : tree.showing(parts.value(0), parts.value(1));
        // The description is compared only when the entry has a third part, and then exactly. An
        // entry of two parts passes whatever the description is.
        if (!node || (parts.size() > 2 && node->description != parts.value(2)))
            missing << entry;
    }
    return missing;
}

} // namespace

class AccessibilityTest : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Owned here but handed by reference to the driver's openClient() and closeClient(). Tests
    // that need a QML singleton ask this engine, since each engine has its own instance.
    std::unique_ptr<QQmlEngine> engine;

    // Stands in front of the driver's function of the same name: it sets up the router first, then
    // lets the driver open the client with this class's engine.
    bool openClient()
    {
        setRouterFactory(&buildRouter);
        resetRouter();
        return SceneDriver::openClient(engine);
    }

    // Puts the given QML inside an ApplicationWindow. The body stands directly in the window's
    // braces, so it may set the window's id and declare properties on it as well as add child
    // items. Gives false, with the QML errors logged, when the body does not load as a window.
    bool openView(const QByteArray &body)
    {
        setRouterFactory(&buildRouter);
        resetRouter();
        engine = std::make_unique<QQmlEngine>();
        // The modules have to be registered before setData(), which compiles the text and resolves
        // its imports.
        registerQmlModules(*engine);
        QQmlComponent component(engine.get());
        // The address names no file that is read; it is the base for relative addresses and the
        // name shown in error messages.
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\n"
                          "import Zenvaro.About\nimport Zenvaro.Notification\n"
                          "ApplicationWindow { width: 640; height: 480; visible: true\n" +
                              body + "\n}",
                          QUrl(QStringLiteral("file:///a11y_view.qml")));
        // create() gives null when the QML has errors, and the cast gives null when the root is no
        // window; both end in the branch below.
        window = qobject_cast<QQuickWindow *>(component.create());
        if (!window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        return QTest::qWaitForWindowExposed(window);
    }

    // Reads the tree until it shows everything expected (the bridge catches up with the screen
    // after a few events) and fails with the whole tree when it never does.
    void expectInTree(const Expected &expected)
    {
        // Declared outside the loop so that the failure message can show the last tree read.
        // Starting with everything missing makes the first read happen; an empty list passes
        // without reading at all.
        AccessibleTree tree;
        QStringList missing = expected;
        QDeadlineTimer deadline(60000);
        // The time limit of 60 seconds is looked at only between reads, so a slow read is finished
        // and its result still counts.
        while (!missing.isEmpty() && !deadline.hasExpired()) {
            tree = zentest::readOwnTree();
            // A failed QVERIFY2 returns from this helper only. The calling test is marked as
            // failed but runs on, so a caller that goes on to use the tree has to check what it
            // finds itself.
            QVERIFY2(tree.ok(), qPrintable(tree.dump()));
            missing = missingFrom(tree, expected);
            // qWait() runs the event loop, which lets the client finish drawing and the bridge
            // pass on its changes; a plain sleep would hold both up.
            if (!missing.isEmpty())
                QTest::qWait(100);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(QLatin1String(", ")) +
                                               QStringLiteral("\nthe tree:\n") + tree.dump()));
    }

private Q_SLOTS:
    // Runs once before the tests. When a check here fails, Qt Test skips all of them, so a missing
    // bus or display is reported once and not as a long wait in each test.
    void initTestCase()
    {
        const QString problem = zentest::accessibilityBusProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                 "run through tests/support/run-on-a11y-bus");
        // Qt's bridge to the bus comes with the X platform; other platforms show the bus nothing.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display (run under Xvfb)");
    }

    void init()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
    }

    // Qt Test calls this after a failed test too. The client is closed first, while the service it
    // talks to is still there.
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    void loginScreenIsNamed()
    {
        QVERIFY(openClient());
        window->resize(1280, 1000); // the whole form on screen, without scrolling
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        // The same words may be expected under several roles: "Enter Email" is both a label and
        // the field's name, and again its description. The blank at the end of "Don't have an
        // account? " is part of the name and must stay.
        expectInTree({
            "label|LOGIN",
            "label|Enter Email",
            "text|Enter Email|Enter Email",
            "label|Password",
            "text|Password|Password",
            "push button|Forgot Password?",
            "push button|LOGIN",
            "label|Don't have an account? ",
            "push button|Register",
        });
    }

    void fieldErrorsAreInTheTree()
    {
        QVERIFY(openClient());
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        // Emits the button's signal directly, with no mouse position involved, while both fields
        // are still empty. The wait above also makes sure that find() has a button to give.
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("loginButton")), "clicked"));
        expectInTree({"label|Please enter email", "label|Please enter password"});
    }

    void declinedLoginMessageIsInTheTree()
    {
        QVERIFY(openClient());
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha.verma@example.com"));
        type(QStringLiteral("loginPasswordField"), QStringLiteral("not-the-password"));
        // Sends the form from the keyboard, with the focus left where typing the password put it.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("snackBar"))->isVisible(), 5000);
        // The stand-in declines with "<p>Invalid email or password.</p>"; the bar shows its text.
        expectInTree(
            {"alert message|Invalid email or password.", "label|Invalid email or password.", "push button|Close"});
    }

    void signedInAreaIsNamed()
    {
        QVERIFY(openClient());
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha.verma@example.com"));
        type(QStringLiteral("loginPasswordField"), QStringLiteral("Pass +&word 1"));
        // The message stays up while the tree is read: reading the whole dashboard's tree takes
        // longer than a message is shown on a busy machine.
        auto *bars = engine->singletonInstance<SnackBarUtil *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil"));
        // Without this instance the display time could not be changed, so the test stops here
        // rather than fail later for want of the message.
        QVERIFY(bars);
        // Set before the login is sent, so that it holds for the message the login brings up. It
        // is twice the 60000 that expectInTree() waits.
        bars->setDisplayTime(120000);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("rootScreen")), 5000);
        expectInTree({"push button|Open navigation menu", "alert message|Login Successfully!"});
    }

    // A screen reader may read a password field's name, its hint and the mask the screen shows,
    // never the password itself (any program on the desktop's accessibility bus can read the tree).
    void passwordStaysHidden()
    {
        QVERIFY(openClient());
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        const QString password = QStringLiteral("secret-Pa55");
        type(QStringLiteral("loginPasswordField"), password);
        // The expected mask is taken from the input itself, so the test does not depend on which
        // character the style draws. It must have one character for each typed: 11 for
        // "secret-Pa55".
        const QString mask = find(QStringLiteral("loginPasswordFieldInput"))->property("displayText").toString();
        QCOMPARE(mask.size(), password.size());

        const AccessibleTree tree = zentest::readOwnTree();
        QVERIFY2(tree.ok(), qPrintable(tree.dump()));
        const zentest::AccessibleNode *field = tree.showing(QStringLiteral("text"), QStringLiteral("Password"));
        QVERIFY2(field, qPrintable(tree.dump()));
        // The tree must give exactly what the screen shows, so an empty text would fail here as
        // well as the password.
        QCOMPARE(field->text, mask);
        // Looks through every node, not just the field, since a label or a description could
        // repeat what was typed. The two halves are searched for separately, so a text holding
        // only one of them fails too.
        for (const zentest::AccessibleNode &n : tree.nodes) {
            for (const QString &seen : {n.name, n.description, n.text})
                QVERIFY2(!seen.contains(QStringLiteral("secret")) && !seen.contains(QStringLiteral("Pa55")),
                         qPrintable(tree.dump()));
        }
    }

    // What a screen reader's user activates runs the control's own action.
    void controlsArePressedThroughTheBus_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("app bar back") << QByteArray("ComonAppbarWidget { title: \"Notes\"; onBack: window.presses++ }")
                                      << "push button"
                                      << "Back";
        // Here the app bar acts by itself instead of sending a signal to its user, so the row
        // counts a change of the router's stack.
        QTest::newRow("app bar notifications")
            << QByteArray("ComonAppbarWidget { title: \"Notes\"\n"
                          " Connections { target: Router; function onStackChanged() { window.presses++ } } }")
            << "push button"
            << "Notifications";
        QTest::newRow("button") << QByteArray("ZButton { text: \"Submit\"; onClicked: window.presses++ }")
                                << "push button"
                                << "Submit";
        QTest::newRow("text button") << QByteArray("ZTextButton { text: \"Register\"; onClicked: window.presses++ }")
                                     << "push button"
                                     << "Register";
        QTest::newRow("icon button") << QByteArray("ZIconButton { text: \"Close\"; iconSource: "
                                                   "\"qrc:/assets/icons/cancel.svg\"; onClicked: window.presses++ }")
                                     << "push button"
                                     << "Close";
        // The row gives the button no text of its own; the name is expected to come from the Text
        // inside it.
        QTest::newRow("blue button") << QByteArray("BlueButtonWidget { pressAction: function() { window.presses++ }\n"
                                                   " Text { text: \"Subscribe\" } }")
                                     << "push button"
                                     << "Subscribe";
        QTest::newRow("about tile") << QByteArray("GridItemWidget { width: 300; height: 150; text: \"Founder\";"
                                                  " onTapped: window.presses++ }")
                                    << "push button"
                                    << "Founder";
        QTest::newRow("notifications back")
            << QByteArray("NotificationAppbarWidget { onBack: window.presses++ }") << "push button"
            << "Back";
    }

    void controlsArePressedThroughTheBus()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, role);
        QFETCH(QString, name);
        // The id and the counter go in front of the row's QML, at the window's level, so that the
        // row can write window.presses and the test can read it back as a property of the window.
        QVERIFY(openView("id: window; property int presses: 0\n" + qml));
        expectInTree({role + QLatin1Char('|') + name});
        // Read again because expectInTree() keeps its tree to itself. The node is used only while
        // this tree is alive.
        const AccessibleTree tree = zentest::readOwnTree();
        const zentest::AccessibleNode *node = tree.showing(role, name);
        QVERIFY2(node, qPrintable(tree.dump()));
        const QString problem = zentest::doAction(*node, QStringLiteral("Press"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The press comes in over the bus and is handled by the event loop, so the count is waited
        // for. A control that shows the action but does not run it stays at 0 and fails.
        QTRY_COMPARE(window->property("presses").toInt(), 1);
    }

    void sharedViewsAreNamed_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<Expected>("expected");
        // The notifications button also has to carry the description "0".
        QTest::newRow("app bar") << QByteArray("ComonAppbarWidget { title: \"Course details\" }")
                                 << Expected{"push button|Back", "push button|Notifications|0", "label|Course details"};
        QTest::newRow("route error page")
            << QByteArray("RouteErrorPage { anchors.fill: parent }") << Expected{"label|This page can't be opened"};
        QTest::newRow("field with a floating label")
            << QByteArray("ZTextField { width: 300; label: \"City\"; placeholderText: \"Enter city\" }")
            << Expected{"text|City|Enter city"};
        // The field has no label of its own: its name comes from the text of the ZLabel beside it,
        // and the hint stays as its description.
        QTest::newRow("field named by a label beside it")
            << QByteArray("Column { ZLabel { id: l; text: \"Mobile number\" }\n"
                          " ZTextField { width: 300; accessibleName: l.text; placeholderText: \"10 digits\" } }")
            << Expected{"label|Mobile number", "text|Mobile number|10 digits"};
        // With an error shown, the field keeps its hint as name and description, and the message
        // is expected as a label of its own.
        QTest::newRow("field error") << QByteArray("ZTextField { width: 300; placeholderText: \"Enter Email\";"
                                                   " errorText: \"Please enter valid email address\" }")
                                     << Expected{"text|Enter Email|Enter Email",
                                                 "label|Please enter valid email address"};
        QTest::newRow("buttons") << QByteArray("Column {\n"
                                               " ZButton { text: \"Submit\" }\n"
                                               " ZOutlinedButton { text: \"Cancel\" }\n"
                                               " ZTextButton { text: \"Know more\" }\n"
                                               " ZIconButton { text: \"Close\"; iconSource: "
                                               "\"qrc:/assets/icons/cancel.svg\" }\n"
                                               " BlueButtonWidget { pressAction: function() {}; Text { text: "
                                               "\"Subscribe\" } }\n"
                                               " CustomBlueButton { text: \"Know More\" }\n"
                                               "}")
                                 << Expected{"push button|Submit", "push button|Cancel",    "push button|Know more",
                                             "push button|Close",  "push button|Subscribe", "label|Know More"};
        // The empty role accepts any node named "Loading", so the row does not depend on the role
        // the view takes.
        QTest::newRow("loading") << QByteArray("LoadingWidget { anchors.fill: parent }") << Expected{"|Loading"};
        QTest::newRow("notifications app bar")
            << QByteArray("NotificationAppbarWidget { }") << Expected{"push button|Back", "label|Notifications"};
        // Indexes count from zero, so 1 selects "SSC Exams". The description must be that choice
        // and not the hint, which the row sets to show the difference.
        QTest::newRow("course dropdown")
            << QByteArray("Column { ZLabel { id: l; text: \"Select Your Course\" }\n"
                          " CustomDropdownWidget { width: 300; accessibleName: l.text; hint: \"Select Course\";"
                          " items: [\"Banking Exams\", \"SSC Exams\"]; selectedIndex: 1 } }")
            << Expected{"label|Select Your Course", "combo box|Select Your Course|SSC Exams"};
    }

    void sharedViewsAreNamed()
    {
        // The type must be the one the column was added with, or QFETCH stops the test; the alias
        // keeps the two the same.
        QFETCH(QByteArray, qml);
        QFETCH(Expected, expected);
        QVERIFY(openView(qml));
        expectInTree(expected);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
