// Every route as a screen reader meets it: each screen opened with the stand-in's seeded data, its
// tree read from the desktop accessibility bus (tests/support/atspi_reader). On every screen, every
// interactive item shown has a name, and every text shown is in the tree (as a node's name,
// description or text; a button's label as the button's name).
#include "atspi_reader.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "dev_server.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "injection_container.h"
#include "qml_modules.h"
#include "service_fixture.h"
#include "tst_fault_sweep.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// A route opened with seeded data: by a go with its query, or (for routes that take an extra
// object from the screen before them) by QML run on the `from` screen, as its own tap would.
struct Opening {
    QString route;
    QString from;
    QueryValues query;
    // When filled, this is QML evaluated on the `from` screen and `query` is not used; when empty,
    // the router goes to `route` with `query`.
    QString navigate;
};

// The hand-written rows come first and win over a sweep cell for the same route, so a route that
// needs its own query or QML is never opened by a plain go. Each `from` has to be a page the
// router can reach with no query, because route() goes there by name alone.
QList<Opening> openings()
{
    const QString root = u"/root"_s;
    const QString out = u"/"_s;
    QList<Opening> list{
        {"/", out, {}, {}},
        {"register", out, {}, {}},
        {"forget-password", out, {}, {}},
        {"verify-phone", out, {{"user_id", "1001"}}, {}},
        {"verify-email", out, {{"email", "asha.verma@example.com"}}, {}},
        {"create-new-password", out, {{"email", "asha.verma@example.com"}}, {}},
        {"/root", root, {}, {}},
        {"all-trending-courses", root, {}, "Router.push('all-trending-courses', {}, bloc.trendingCourses.extra())"},
        {"classroom", root, {}, "bloc.loadMainCategories('2')"},
        {"online-test-series", root, {}, "bloc.loadMainCategories('1')"},
        {"modules", root, {}, "bloc.loadMainCategories('4')"},
        {"about", root, {}, {}},
        {"our-organization", root, {}, {}},
        {"how-to-use", root, {}, {}},
        {"our-team", root, {}, {}},
        {"our-vision", root, {}, {}},
        {"why-us", root, {}, {}},
        {"our-experience", root, {}, {}},
        {"help", root, {}, {}},
        {"change-password", root, {}, {}},
        {"enquiry", root, {{"city", "Jaipur"}, {"centerId", "1"}}, {}},
        {"checkout-address",
         root,
         {{"orderId", "1027"}, {"id", "701"}, {"name", "Module"}, {"price", "999"}, {"delivery", "80"}},
         {}},
    };
    // Every screen of the fault sweep, opened the way it opens there.
    QSet<QString> seen;
    for (const Opening &o : list)
        seen << o.route;
    for (const zen::sweep::Cell &c : zen::sweep::cells()) {
        // A route can have several cells, and only the first is taken. That also keeps the test's
        // row names unique, as they are the route names.
        if (seen.contains(c.route))
            continue;
        seen << c.route;
        list << Opening{c.route, c.from, c.query, {}};
    }
    return list;
}

// What the sweep finds and lets pass, by route and finding, with the reason.
struct Exception {
    QString route;
    // The start of a finding as check() words it, quotes included. With the closing quote, "Play"
    // excuses the text "Play" but not "Play all".
    QString finding;
    QString reason;
};
const QList<Exception> &exceptions()
{
    static const QList<Exception> list{
        {"/root", "\"Play\"",
         "the play overlay's caption inside a carousel slide's button, which the slide's title names"},
        {"new-download", "push button (description \"\", text \"\")",
         "the seed's latest alerts hold a null element: its tile has no title to be named by"},
    };
    return list;
}

// Roles a person acts on: each needs a name. (A page's "page tab" is the role Qt's Page control
// reports for the page itself, a container.)
const QSet<QString> &interactiveRoles()
{
    // Matched whole against a node's role. A node with another role still gives its texts to the
    // search, but is not required to have a name.
    static const QSet<QString> roles{"push button", "toggle button", "check box",       "radio button",    "combo box",
                                     "text",        "password text", "slider",          "spin button",     "link",
                                     "menu item",   "page tab",      "check menu item", "radio menu item", "entry"};
    return roles;
}

// Brings both sides of the comparison to one form: markup is dropped and each run of white space
// becomes one space, so "<b>Live</b>  class" and "Live class" are equal.
QString plain(const QString &text)
{
    const QString p = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return p.simplified();
}

// Being partly in view is enough: in a window 400 wide, an item 50 wide at x 390 is shown, and one
// at x 400 is not.
bool shownOnScreen(QQuickItem *item, const QRectF &windowRect)
{
    // Opacity has to be read up the whole parent chain, since an item keeps its own value of 1
    // inside a parent faded to 0.
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (r.isEmpty() || !windowRect.intersects(r))
        return false;
    // Inside every clipping ancestor (a list's delegates scrolled out of view are not shown).
    for (QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->clip() && !i->mapRectToScene(QRectF(0, 0, i->width(), i->height())).intersects(r))
            return false;
    return true;
}

// Walks the item tree depth first and goes on below items that are not shown themselves, as a
// child can be drawn outside its parent's bounds; each text is judged on its own. The types are
// matched by class name, which also takes in types derived from them, such as Label.
void collectTexts(QQuickItem *item, const QRectF &windowRect, QList<QQuickItem *> &out)
{
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) &&
        !item->property("text").toString().trimmed().isEmpty() && shownOnScreen(item, windowRect))
        out << item;
    for (QQuickItem *child : item->childItems())
        collectTexts(child, windowRect, out);
}

// Whether a loading indicator turns on screen under `item`.
bool turning(QQuickItem *item, const QRectF &windowRect)
{
    if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool() && shownOnScreen(item, windowRect))
        return true;
    // childItems() returns a new list at each call, so one copy is kept for both iterators to
    // belong to the same list.
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return turning(c, windowRect); });
}

struct Findings {
    // Counts what was looked at, whether it passed or not; an excused finding stays in the count.
    int interactive = 0;
    int texts = 0;
    QStringList unnamed;
    QStringList missingTexts;
    QStringList excused; // findings of the exceptions' list, with the reason

    // Moves the findings that match an exception for this route out of the two failing lists, so
    // it must run after check() and before those lists are tested for being empty. Findings that
    // no exception covers stay where they are.
    void excuse(const QString &route)
    {
        for (QStringList *findings : {&unnamed, &missingTexts})
            findings->removeIf([&](const QString &x) {
                for (const Exception &e : exceptions())
                    if (e.route == route && x.startsWith(e.finding)) {
                        excused << x + QStringLiteral(" (") + e.reason + QLatin1Char(')');
                        return true;
                    }
                return false;
            });
    }
};

} // namespace

// The rows share one window, one router and one service fixture, made once in initTestCase(). A
// row therefore starts on whatever page the last one left, and route() first brings the
// application to the row's `from` page.
class A11ySweep : public QObject {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;
    // create() hands the window to its caller, so cleanupTestCase() deletes it; the pointer turns
    // null by itself if the window goes earlier.
    QPointer<QQuickWindow> window;
    int interactiveChecked = 0;
    int textsChecked = 0;
    int routesChecked = 0;

    // Null while there is no router, no page, or no visual item for the page yet, so the waits can
    // poll it from the start.
    QQuickItem *screen() const
    {
        RoutePage *page = routerBuilt() ? router().currentPage() : nullptr;
        return page ? qobject_cast<QQuickItem *>(page->screen()) : nullptr;
    }
    // A missing router view counts as not settled, which keeps the polling going while the window
    // is still being built. A busy indicator delays the check only if it is on screen; one
    // scrolled out of view does not.
    bool settled() const
    {
        QQuickItem *view = window ? window->findChild<QQuickItem *>(u"routerView"_s) : nullptr;
        if (!view || view->property("busy").toBool())
            return false;
        return !turning(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
        return true;
    }
    // Expects a built router, which initTestCase() has waited for. The name must equal the route
    // exactly.
    bool onPage(const QString &name) const
    {
        RoutePage *page = router().currentPage();
        return page && page->name() == name && screen() && settled();
    }

    // Compares the two sides in one direction only: a text on screen must be in the tree, while
    // extra texts in the tree are no finding. It reads the live window, so `tree` should be fresh.
    Findings check(const zentest::AccessibleTree &tree) const
    {
        Findings f;
        QStringList treeTexts;
        for (const zentest::AccessibleNode &n : tree.nodes) {
            if (!n.showing)
                continue;
            for (const QString &s : {n.name, n.description, n.text})
                if (!s.trimmed().isEmpty())
                    treeTexts << plain(s);
            if (!interactiveRoles().contains(n.role))
                continue;
            ++f.interactive;
            // A description or a text does not stand in for the name; they are printed only to
            // help find the item.
            if (n.name.trimmed().isEmpty())
                f.unnamed << u"%1 (description \"%2\", text \"%3\")"_s.arg(n.role, n.description, n.text.left(40));
        }
        QList<QQuickItem *> texts;
        collectTexts(window->contentItem(), QRectF(0, 0, window->width(), window->height()), texts);
        for (QQuickItem *t : texts) {
            // Only the first 60 characters are looked for, and inside a longer string too: a label
            // "Algebra" is found in a button named "Open Algebra", and a long paragraph by its
            // beginning.
            const QString want = plain(t->property("text").toString()).left(60);
            // Text made of markup alone, such as a line break tag, passes the filter of
            // collectTexts() but has nothing left to look for here.
            if (want.isEmpty())
                continue;
            ++f.texts;
            const bool found =
                std::any_of(treeTexts.begin(), treeTexts.end(), [&](const QString &s) { return s.contains(want); });
            if (!found)
                f.missingTexts << u"\"%1\" (%2)"_s.arg(want, t->objectName().isEmpty()
                                                                 ? QString::fromLatin1(t->metaObject()->className())
                                                                 : t->objectName());
        }
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = zentest::accessibilityBusProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // With this variable set, Qt runs its accessibility bridge even when no screen reader is
        // active.
        QVERIFY2(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                 "run through tests/support/run-on-a11y-bus");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display (run under Xvfb)");

        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        // The signed-in user has to be stored before MyApp.qml is created, so that it is there for
        // whatever the application reads as it starts.
        fx->prefs->setString(u"CACHED_USER"_s,
                             uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s);
        setRouterFactory(&buildRouter);
        resetRouter();
        engine = std::make_unique<QQmlEngine>();
        // The modules must be registered before the component below loads, as that is when its
        // imports are resolved.
        registerQmlModules(*engine);
        installImageCache(*engine);
        QQmlComponent component(engine.get(), QUrl(u"qrc:/qt/qml/Zenvaro/Shared/MyApp.qml"_s));
        window = qobject_cast<QQuickWindow *>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(screen() && settled(), 20000);
    }

    void cleanupTestCase()
    {
        qInfo().noquote() << u"accessibility sweep: %1 routes, %2 interactive items and %3 texts checked"_s
                                 .arg(routesChecked)
                                 .arg(interactiveChecked)
                                 .arg(textsChecked);
        // Torn down from the user to the used: the window's items need the engine for their
        // bindings, and the fixture goes last because the others may still use its services.
        delete window.data();
        engine.reset();
        // Objects released with deleteLater() would otherwise wait for an event loop, so they are
        // deleted here, before the router and the fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRouter();
        fx.reset();
    }

    void route_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QueryValues>("query");
        QTest::addColumn<QString>("navigate");
        for (const Opening &o : openings())
            QTest::newRow(qPrintable(o.route)) << o.route << o.from << o.query << o.navigate;
    }

    void route()
    {
        QFETCH(QString, route);
        QFETCH(QString, from);
        QFETCH(QueryValues, query);
        QFETCH(QString, navigate);

        // Going to `from` is skipped when it is already the current page, so rows with the same
        // start do not open it again.
        if (!router().currentPage() || router().currentPage()->name() != from)
            router().go(from);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(from), 20000);
        if (route == from) {
            // The route is the current page already, as for "/root", so it is put in place of
            // itself and not pushed on top.
            router().replace(route, query);
        } else if (navigate.isEmpty()) {
            router().go(route, query);
        } else {
            // Evaluated in the screen's own context, where names such as `bloc` resolve. The wait
            // above matters here: the expression may pass on data that the screen has loaded, such
            // as the trending courses.
            QQmlExpression run(qmlContext(screen()), screen(), navigate);
            run.evaluate();
            QVERIFY2(!run.hasError(), qPrintable(run.error().toString()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(onPage(route), 20000);
        QVERIFY(!router().currentPage()->isError());
        QTest::qWait(200);

        // The bridge follows the screen after a few events: read until the tree holds the screen.
        zentest::AccessibleTree tree;
        Findings f;
        QDeadlineTimer deadline(30000);
        do {
            tree = zentest::readOwnTree();
            QVERIFY2(tree.ok(), qPrintable(tree.error));
            // Each round replaces the findings, so a text that reaches the tree late is no failure
            // and the counts hold the last reading only.
            f = check(tree);
            f.excuse(route);
            if (f.unnamed.isEmpty() && f.missingTexts.isEmpty())
                break;
            QTest::qWait(300);
        } while (!deadline.hasExpired());
        for (const QString &x : std::as_const(f.excused))
            qInfo().noquote() << u"exception on %1: %2"_s.arg(route, x);
        // Added before the verdict, so a route with findings still counts in the totals, while one
        // that never opened does not.
        interactiveChecked += f.interactive;
        textsChecked += f.texts;
        ++routesChecked;
        qInfo().noquote() << u"%1: %2 interactive items, %3 texts"_s.arg(route).arg(f.interactive).arg(f.texts);
        if (!f.unnamed.isEmpty() || !f.missingTexts.isEmpty())
            for (const zentest::AccessibleNode &n : tree.nodes)
                if (n.showing)
                    qInfo().noquote() << QString(n.depth * 2, u' ') +
                                             u"[%1] \"%2\" (%3) {%4}"_s.arg(n.role, n.name.left(100),
                                                                            n.description.left(60), n.text.left(60));
        QVERIFY2(f.unnamed.isEmpty() && f.missingTexts.isEmpty(),
                 qPrintable(u"unnamed: %1\nnot in the tree: %2\nthe tree:\n%3"_s.arg(
                     f.unnamed.join(u"; "_s), f.missingTexts.join(u"; "_s), tree.dump())));
        // A blank screen would have no findings and pass, so at least one text must have been
        // checked.
        QVERIFY(f.texts > 0);
    }
};

// Runs with a GUI application object, which the window and the platform check need.
QTEST_MAIN(A11ySweep)
#include "tst_a11y_sweep.moc"
