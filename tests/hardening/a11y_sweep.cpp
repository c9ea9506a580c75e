// The accessibility sweep: every route as a screen reader meets it. Each screen is opened with the
// stand-in's seeded data and its tree read from the desktop accessibility bus
// (tests/support/atspi_reader). On every screen, every interactive item shown has a name, and every
// text shown is in the tree (as a node's name, description or text; a button's label as the button's
// name); no name or description carries mark-up (a reader would spell out the tags); and every
// interactive item is where it says it is: the centre of the extents it reports, hit-tested in the
// scene, lands on the item; and the keyboard reaches every control a person presses, types in or
// picks from: it is a Tab stop, or lies inside one. The routes are split in parts, one test program each
// (tst_a11y_sweep_<part>.cpp), so that CI runs them in parallel.
#include "a11y_sweep.h"
#include "../media/yt_dlp_stub.h"
#include "atspi_reader.h"
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "dev_server.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "injection_container.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "tst_fault_sweep.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// A route opened with seeded data: by a go with its query; for routes that take an extra object
// from the screen before them, by QML run on the `from` screen or by a click on its item `tap` (the
// `from` screen then opened with the query), as a person's own tap would; or pushed on `from`. A
// click on `from` itself that opens a part of it (the root screen's drawer) reads the route again
// with that part open, in a row of its own name (`row`).
struct Opening {
    QString part; // the test program that opens it
    QString route;
    QString from;
    QueryValues query;
    QString navigate;
    QString tap = {};
    bool push = false; // pushed on the `from` screen, with `extra` when one is given
    QVariant extra = {};
    QString row = {}; // the data row's name; the route's when empty
};

// A paid course's purchase, as its detail page hands it over.
QVariant coursePurchase()
{
    classroom::VideoDuration d;
    d.duration = u"6"_s;
    d.durationType = u"Months"_s;
    d.price = u"500"_s;
    return QVariantMap{{u"duration"_s, QVariant::fromValue(d)}};
}

QueryValues orderOf(const QString &address)
{
    return {{"orderId", "1027"},      {"productId", "711"},       {"productName", "Indian Polity Notes"},
            {"productPrice", "250"},  {"deliverCharges", "50"},   {"city", "Pune"},
            {"state", "Maharashtra"}, {"deliverAddress", address}};
}

// The part of the sweep that opens a fault sweep cell's screen, by the cell's area.
QString partOfArea(const QString &area)
{
    if (area == u"auth"_s)
        return u"account"_s;
    if (area == u"classroom"_s || area == u"series"_s)
        return u"study"_s;
    return u"home"_s;
}

// `base`: the stand-in's address (the players' sources are its files).
QList<Opening> openings(const QUrl &base)
{
    const QString root = u"/root"_s;
    const QString out = u"/"_s;
    const QString account = u"account"_s, home = u"home"_s, study = u"study"_s, players = u"players"_s;
    const auto at = [&](const char *path) { return base.resolved(QUrl(QString::fromLatin1(path))).toString(); };
    QList<Opening> list{
        {account, "/", out, {}, {}},
        {account, "register", out, {}, {}},
        {account, "forget-password", out, {}, {}},
        {account, "verify-phone", out, {{"user_id", "1001"}}, {}},
        {account, "verify-email", out, {{"email", "asha.verma@example.com"}}, {}},
        {account, "create-new-password", out, {{"email", "asha.verma@example.com"}}, {}},
        {home, "/root", root, {}, {}},
        {home, "/root", root, {}, {}, "rootMenuButton", false, {}, "/root, the drawer open"},
        {home,
         "all-trending-courses",
         root,
         {},
         "Router.push('all-trending-courses', {}, bloc.trendingCourses.extra())"},
        {home, "all-help", root, {}, "HomeCardRules.openSlides('all-help', bloc.helpSection.extra())"},
        {home, "help-detail", root, {}, "HomeCardRules.openSlide('help-detail', bloc.helpSection.extra(), 0)"},
        {home, "all-mantra", root, {}, "HomeCardRules.openSlides('all-mantra', bloc.successMantra.extra())"},
        {home, "mantra-detail", root, {}, "HomeCardRules.openSlide('mantra-detail', bloc.successMantra.extra(), 0)"},
        {study, "classroom", root, {}, "bloc.loadMainCategories('2')"},
        {study, "online-test-series", root, {}, "bloc.loadMainCategories('1')"},
        {study, "modules", root, {}, "bloc.loadMainCategories('4')"},
        {home, "about", root, {}, {}},
        {home, "our-organization", root, {}, {}},
        {home, "how-to-use", root, {}, {}},
        {home, "our-team", root, {}, {}},
        {home, "our-vision", root, {}, {}},
        {home, "why-us", root, {}, {}},
        {home, "our-experience", root, {}, {}},
        {home, "help", root, {}, {}},
        {home, "change-password", root, {}, {}},
        {home, "enquiry", root, {{"city", "Jaipur"}, {"centerId", "1"}}, {}},
        {home, "reach-us-branch", "reach-us", {}, {}, "reachUsCell0"},
        {home, "new-download-content-detail", "new-download", {}, {}, "latestUpdate0"},
        {study,
         "sub-module-detail",
         "sub-modules",
         {{"title", "State Services Modules"}, {"id", "8"}},
         {},
         "subModuleRow0"},
        {study,
         "checkout-address",
         root,
         {{"orderId", "1027"}, {"id", "701"}, {"name", "Module"}, {"price", "999"}, {"delivery", "80"}},
         {}},
        {study, "order-summary", root, orderOf({}), {}},
        {study, "checkout", root, orderOf(u"Asha Verma, 9876543210, 12 MG Road, Pune, Maharashtra, 411001"_s), {}},
        {study,
         "buy-course",
         root,
         {{"title", "Polity Foundation"}, {"order_id", "1027"}},
         {},
         {},
         true,
         coursePurchase()},
        // The players, pushed from the dashboard with the stand-in's files, as a class row opens them.
        {players,
         "class-video-player",
         root,
         {{"title", "Algebra 1"}, {"videoUrl", at("/media/class_clip.mp4")}, {"type", "network"}},
         {},
         {},
         true},
        {players,
         "class-youtube-player",
         root,
         {{"title", "Geometry"}, {"videoUrl", "https://www.youtube.com/watch?v=aqz-KE-bpKQ"}},
         {},
         {},
         true},
        {players,
         "class-pdf-viewer",
         root,
         {{"title", "Notes"}, {"pdfUrl", at("/media/class_notes.pdf")}},
         {},
         {},
         true},
        {players, "zoom-class", root, {{"sessionUrl", at("/meeting?name=Asha")}}, {}, {}, true},
    };
    // Every screen of the fault sweep, opened the way it opens there.
    QSet<QString> seen;
    for (const Opening &o : list)
        seen << o.route;
    for (const zen::sweep::Cell &c : zen::sweep::cells()) {
        if (seen.contains(c.route))
            continue;
        seen << c.route;
        list << Opening{partOfArea(c.area), c.route, c.from, c.query, {}};
    }
    return list;
}

// What the sweep finds and lets pass, by route and finding, with the reason.
struct Exception {
    QString route;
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
        {"/root", "carouselPage",
         "a carousel's pages either side of the middle one: its dots bring each to the middle, where it takes "
         "a Tab stop (a stop on a page that slides away would leave the focus off screen)"},
    };
    return list;
}

// Screens that are wholly a page of the embedded browser, with the reason: they show no text of the
// client's own (their interactive items on the bus are still held to the rules).
const QHash<QString, QString> &browserPages()
{
    static const QHash<QString, QString> list{
        {"zoom-class", "the live class is the meeting service's page in the embedded browser, without an app bar; "
                       "its texts are the page's, which the browser engine exposes"},
    };
    return list;
}

// Pictures drawn with text that a reader must not read out: their texts are marked
// `Accessible.ignored`, and a text so marked anywhere else is a finding. By the objectName of the
// decoration's item, with the reason.
const QHash<QString, QString> &decorations()
{
    static const QHash<QString, QString> list{
        {"examWatermark", "the exam's watermark: the student's phone number drawn 30 times over the questions "
                          "against copying; read out, it would bury the questions"},
    };
    return list;
}

bool accessibleIgnored(const QObject *item)
{
    for (const QObject *c : item->children())
        if (qstrcmp(c->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return c->property("ignored").toBool();
    return false;
}

// The decoration a text belongs to; empty when it is none of the known ones.
QString decorationOf(const QQuickItem *text)
{
    for (const QQuickItem *i = text; i; i = i->parentItem())
        if (decorations().contains(i->objectName()))
            return i->objectName();
    return {};
}

// Roles a person acts on: each needs a name. (A page's "page tab" is the role Qt's Page control
// reports for the page itself, a container.)
const QSet<QString> &interactiveRoles()
{
    static const QSet<QString> roles{"push button", "toggle button", "check box",       "radio button",    "combo box",
                                     "text",        "password text", "slider",          "spin button",     "link",
                                     "menu item",   "page tab",      "check menu item", "radio menu item", "entry"};
    return roles;
}

QString plain(const QString &text)
{
    // A picture in rich text reads as the object replacement character: there is nothing to say for it.
    QString p = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return p.remove(QChar::ObjectReplacementCharacter).simplified();
}

// The items under `item` that the sweep walks. An embedded browser's own items are the browser
// engine's, built without run-time type information: they are not called into (the page they show
// reaches the bus through the browser), so the walk stops at the view.
QList<QQuickItem *> sweptChildren(QQuickItem *item)
{
    if (item->inherits("QQuickWebEngineView"))
        return {};
    return item->childItems();
}

bool shownOnScreen(QQuickItem *item, const QRectF &windowRect)
{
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

void collectTexts(QQuickItem *item, const QRectF &windowRect, QList<QQuickItem *> &out)
{
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) &&
        !item->property("text").toString().trimmed().isEmpty() && shownOnScreen(item, windowRect))
        out << item;
    for (QQuickItem *child : sweptChildren(item))
        collectTexts(child, windowRect, out);
}

// The item of that objectName under `item` in the scene (a list's delegates are its items' children,
// not its objects').
QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : sweptChildren(item))
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}

// Whether a loading indicator turns on screen under `item`.
bool turning(QQuickItem *item, const QRectF &windowRect)
{
    if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool() && shownOnScreen(item, windowRect))
        return true;
    const QList<QQuickItem *> children = sweptChildren(item);
    return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return turning(c, windowRect); });
}

// Mark-up a reader would read out: a tag or a character reference.
bool carriesMarkup(const QString &text)
{
    static const QRegularExpression markup(
        uR"(<\s*/?\s*[A-Za-z][A-Za-z0-9]*(\s[^<>]*)?/?\s*>|&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);)"_s);
    return markup.match(text).hasMatch();
}

// Roles of controls a person presses, types in or picks from: the keyboard must reach each.
const QSet<QString> &keyboardRoles()
{
    static const QSet<QString> roles{"push button", "toggle button", "check box",     "radio button",
                                     "combo box",   "text",          "password text", "slider",
                                     "spin button", "page tab",      "entry"};
    return roles;
}

// Whether Tab reaches the item: it or an item it lies in takes a Tab stop.
bool tabReaches(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i->activeFocusOnTab())
            return true;
    return false;
}

// The scene item behind a node of this process's tree (its bus path ends in the interface's id);
// null for a node that is no item (the application, a window, the embedded browser's own nodes).
QQuickItem *itemOfNode(const zentest::AccessibleNode &node)
{
    bool ok = false;
    const uint id = node.path.section(u'/', -1).toUInt(&ok);
    if (!ok)
        return nullptr;
    QAccessibleInterface *iface = QAccessible::accessibleInterface(QAccessible::Id(id));
    return iface && iface->isValid() ? qobject_cast<QQuickItem *>(iface->object()) : nullptr;
}

struct Findings {
    int interactive = 0;
    int texts = 0;
    int names = 0;             // names and descriptions checked for mark-up
    int extents = 0;           // interactive items whose reported centre was hit-tested
    QSet<QString> decorations; // decorations shown, whose texts readers skip
    QStringList unnamed;
    QStringList missingTexts;
    QStringList markup;    // names and descriptions with mark-up in them
    QStringList misplaced; // interactive items whose reported centre is off the item
    QStringList unreached; // controls no Tab stop reaches
    int reached = 0;       // controls checked for a Tab stop
    QStringList excused;   // findings of the exceptions' list, with the reason

    bool clean() const
    {
        return unnamed.isEmpty() && missingTexts.isEmpty() && markup.isEmpty() && misplaced.isEmpty() &&
               unreached.isEmpty();
    }

    void excuse(const QString &route)
    {
        for (QStringList *findings : {&unnamed, &missingTexts, &markup, &misplaced, &unreached})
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

namespace zen::a11ysweep {

class A11ySweep : public QObject, zen::test::SceneDriver {
    Q_OBJECT

public:
    explicit A11ySweep(QString part) : m_part(std::move(part)) { }

private:
    QString m_part;
    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<YtDlpStub> ytDlp; // the hosted-video player's stream resolver
    std::unique_ptr<QQmlEngine> engine;
    int interactiveChecked = 0;
    int textsChecked = 0;
    int namesChecked = 0;
    int extentsChecked = 0;
    int tabStopsChecked = 0;
    int routesChecked = 0;

    bool settled() const
    {
        QQuickItem *view = window ? window->findChild<QQuickItem *>(u"routerView"_s) : nullptr;
        if (!view || view->property("busy").toBool())
            return false;
        return !turning(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
    }
    bool onPage(const QString &name) const
    {
        RoutePage *page = router().currentPage();
        return page && page->name() == name && screen() && settled();
    }

    // The centre of the extents each interactive item reports, taken into the scene and from there
    // into the item through its transforms (a turned or scaled item included), lies on the item.
    void checkExtents(const QList<zentest::AccessibleNode> &nodes, Findings &f) const
    {
        const QList<QRect> extents = zentest::readExtents(nodes);
        if (extents.size() != nodes.size()) {
            f.misplaced << u"the extents could not be read from the bus"_s;
            return;
        }
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            QQuickItem *item = itemOfNode(nodes[i]);
            if (!item || item->window() != window)
                continue;
            ++f.extents;
            const QPointF centre = window->mapFromGlobal(extents[i].center());
            if (extents[i].isEmpty() || !item->contains(item->mapFromScene(centre)))
                f.misplaced << u"[%1] \"%2\" (%3) reports %4,%5 %6x%7, drawn at %8"_s
                                   .arg(nodes[i].role, nodes[i].name.left(60),
                                        item->objectName().isEmpty()
                                            ? QString::fromLatin1(item->metaObject()->className())
                                            : item->objectName())
                                   .arg(extents[i].x())
                                   .arg(extents[i].y())
                                   .arg(extents[i].width())
                                   .arg(extents[i].height())
                                   .arg(rectText(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))));
        }
    }
    static QString rectText(const QRectF &r)
    {
        return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    Findings check(const zentest::AccessibleTree &tree) const
    {
        Findings f;
        QStringList treeTexts;
        QList<zentest::AccessibleNode> interactiveShown;
        for (const zentest::AccessibleNode &n : tree.nodes) {
            // Hidden or shown, a name or description is read as it stands.
            for (const QString *s : {&n.name, &n.description}) {
                if (s->trimmed().isEmpty())
                    continue;
                ++f.names;
                if (carriesMarkup(*s))
                    f.markup << u"[%1] %2 \"%3\""_s.arg(n.role, s == &n.name ? u"name"_s : u"description"_s,
                                                        s->left(100));
            }
            if (!n.showing)
                continue;
            for (const QString &s : {n.name, n.description, n.text})
                if (!s.trimmed().isEmpty())
                    treeTexts << plain(s);
            if (!interactiveRoles().contains(n.role))
                continue;
            ++f.interactive;
            interactiveShown << n;
            if (n.name.trimmed().isEmpty())
                f.unnamed << u"%1 (description \"%2\", text \"%3\")"_s.arg(n.role, n.description, n.text.left(40));
        }
        checkExtents(interactiveShown, f);
        for (const zentest::AccessibleNode &n : std::as_const(interactiveShown)) {
            QQuickItem *item = itemOfNode(n);
            // A Page reads as a page tab: it is the page, no control.
            if (!item || item->window() != window || !keyboardRoles().contains(n.role) || item->inherits("QQuickPage"))
                continue;
            ++f.reached;
            if (!tabReaches(item))
                f.unreached << u"%1 [%2] \"%3\": no Tab stop"_s.arg(
                    item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                 : item->objectName(),
                    n.role, n.name.left(60));
        }
        QList<QQuickItem *> texts;
        collectTexts(window->contentItem(), QRectF(0, 0, window->width(), window->height()), texts);
        for (QQuickItem *t : texts) {
            const QString want = plain(t->property("text").toString()).left(60);
            if (want.isEmpty())
                continue;
            const bool found =
                std::any_of(treeTexts.begin(), treeTexts.end(), [&](const QString &s) { return s.contains(want); });
            // A text hidden from readers because its control reads it out is in the tree; one that is
            // not may only be a decoration's.
            if (!found && accessibleIgnored(t)) {
                const QString decoration = decorationOf(t);
                if (!decoration.isEmpty()) {
                    f.decorations << decoration;
                    continue;
                }
            }
            ++f.texts;
            if (!found)
                f.missingTexts << u"\"%1\" (%2%3)"_s.arg(
                    want,
                    t->objectName().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->objectName(),
                    accessibleIgnored(t) ? u", ignored for accessibility"_s : QString());
        }
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = zentest::accessibilityBusProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                 "run through tests/support/run-on-a11y-bus");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display (run under Xvfb)");

        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        // With her phone number, which the exam's watermark shows.
        fx->prefs->setString(
            u"CACHED_USER"_s,
            uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"9876543210"})"_s);
        // The players' outside services are the stand-in too: the document viewer, the meeting and a
        // resolver that hands the hosted video's stream over as the stand-in's clip.
        AppSettings &settings = AppSettings::current();
        settings.viewerHost = fx->server->baseUrl();
        settings.meetingHost = fx->server->baseUrl();
        ytDlp = std::make_unique<YtDlpStub>();
        ytDlp->write(QStringLiteral(R"({"id": "aqz-KE-bpKQ", "formats": [
            {"format_id": "18", "url": "%1", "vcodec": "avc1.42001E", "acodec": "mp4a.40.2", "tbr": 300.5}]})")
                         .arg(fx->server->baseUrl().resolved(QUrl(u"/media/class_clip.mp4"_s)).toString())
                         .toUtf8());
        settings.ytDlpPath = ytDlp->program();
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine));
        QTRY_VERIFY_WITH_TIMEOUT(screen() && settled(), 20000);
    }

    void cleanupTestCase()
    {
        qInfo().noquote() << u"accessibility sweep %1: %2 routes, %3 interactive items, %4 texts, %5 names and "
                             "descriptions (mark-up), %6 extents, %7 controls' Tab stops checked"_s.arg(m_part)
                                 .arg(routesChecked)
                                 .arg(interactiveChecked)
                                 .arg(textsChecked)
                                 .arg(namesChecked)
                                 .arg(extentsChecked)
                                 .arg(tabStopsChecked);
        closeClient(engine);
        fx.reset();
    }

    // Every route of the table is opened by one part of the sweep, so a new screen cannot be missed.
    void everyRouteOpened()
    {
        QSet<QString> opened;
        for (const Opening &o : openings(fx->server->baseUrl()))
            opened << o.route;
        QStringList left;
        for (const RouteDef &r : routeTable())
            if (!opened.contains(r.name))
                left << r.name;
        QVERIFY2(left.isEmpty(), qPrintable(u"routes no part of the sweep opens: "_s + left.join(u", "_s)));
    }

    void route_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QueryValues>("query");
        QTest::addColumn<QString>("navigate");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<bool>("push");
        QTest::addColumn<QVariant>("extra");
        for (const Opening &o : openings(fx->server->baseUrl()))
            if (o.part == m_part)
                QTest::newRow(qPrintable(o.row.isEmpty() ? o.route : o.row))
                    << o.route << o.from << o.query << o.navigate << o.tap << o.push << o.extra;
    }

    void route()
    {
        QFETCH(QString, route);
        QFETCH(QString, from);
        QFETCH(QueryValues, query);
        QFETCH(QString, navigate);
        QFETCH(QString, tap);
        QFETCH(bool, push);
        QFETCH(QVariant, extra);

        if (!tap.isEmpty())
            router().go(from, query);
        else if (!router().currentPage() || router().currentPage()->name() != from)
            router().go(from);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(from), 20000);
        if (!tap.isEmpty()) {
            QQuickItem *item = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((item = itemNamed(screen(), tap)) &&
                                         shownOnScreen(item, QRectF(0, 0, window->width(), window->height())),
                                     20000);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        } else if (push) {
            router().push(route, query, extra);
        } else if (route == from) {
            router().replace(route, query);
        } else if (navigate.isEmpty()) {
            router().go(route, query);
        } else {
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
            f = check(tree);
            f.excuse(route);
            if (f.clean())
                break;
            QTest::qWait(300);
        } while (!deadline.hasExpired());
        for (const QString &x : std::as_const(f.excused))
            qInfo().noquote() << u"exception on %1: %2"_s.arg(route, x);
        for (const QString &d : std::as_const(f.decorations))
            qInfo().noquote() << u"decoration on %1: %2 (%3)"_s.arg(route, d, decorations().value(d));
        interactiveChecked += f.interactive;
        textsChecked += f.texts;
        namesChecked += f.names;
        extentsChecked += f.extents;
        tabStopsChecked += f.reached;
        ++routesChecked;
        qInfo().noquote() << u"%1: %2 interactive items, %3 texts, %4 names and descriptions, %5 extents"_s.arg(route)
                                 .arg(f.interactive)
                                 .arg(f.texts)
                                 .arg(f.names)
                                 .arg(f.extents);
        if (!f.clean())
            for (const zentest::AccessibleNode &n : tree.nodes)
                if (n.showing)
                    qInfo().noquote() << QString(n.depth * 2, u' ') +
                                             u"[%1] \"%2\" (%3) {%4}"_s.arg(n.role, n.name.left(100),
                                                                            n.description.left(60), n.text.left(60));
        QVERIFY2(f.clean(),
                 qPrintable(u"unnamed: %1\nnot in the tree: %2\nmark-up: %3\noff the item: %4\n"
                            "out of the keyboard's reach: %5\nthe tree:\n%6"_s.arg(
                                f.unnamed.join(u"; "_s), f.missingTexts.join(u"; "_s), f.markup.join(u"; "_s),
                                f.misplaced.join(u"; "_s), f.unreached.join(u"; "_s), tree.dump())));
        // Every screen has something to act on whose place was checked, unless it is all a web page.
        if (!browserPages().contains(route))
            QVERIFY(f.extents > 0);
        // A screen with no text of its own was read before its content arrived, unless it is all a web page.
        if (!browserPages().contains(route))
            QVERIFY(f.texts > 0);
        else
            qInfo().noquote() << u"exception on %1: no text of the client's own (%2)"_s.arg(
                route, browserPages().value(route));
    }
};

int runA11ySweep(int argc, char **argv, const QString &part)
{
    A11ySweep sweep(part);
    return QTest::qExec(&sweep, argc, argv);
}

} // namespace zen::a11ysweep

#include "a11y_sweep.moc"
