// The free-download and alert screens on the real router, holders and QML against the in-process
// stand-in, for a signed-in student: the categories, a category's documents and the step into the
// PDF viewer; the alert kinds, the latest updates, a category's alerts and an alert's page; the type
// each alert screen asks for; what each screen shows for every kind of failed answer; the latest
// fetch winning over an older, slower one. With ZEN_SCREENSHOT_DIR set, the tests also save what
// they show.
#include "core/app_settings/app_settings.h"
#include "core/di/service_locator.h"
#include "core/json/json.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/util/file_cache.h"
#include "features/free_download/presentation/bloc/free_download_bloc.h"
#include "features/free_download/presentation/bloc/free_download_content/free_download_content_bloc.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/new_download/data/models/newdownload_response.h"
#include "features/new_download/presentation/bloc/download_category/download_category_bloc.h"
#include "features/new_download/presentation/bloc/download_content/download_content_bloc.h"
#include "features/new_download/presentation/bloc/new_download_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "web_test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <algorithm>

// The document viewer's embedded browser (a static QML module, as in the client).
Q_IMPORT_QML_PLUGIN(Zenvaro_WebPlugin)

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s;
const QString Viewer = u"class-pdf-viewer"_s;

using zen::test::collect;
using zen::test::itemsNamed;
using zen::test::visibleTexts;

// Whether nothing hides the item; true for none, as this file's assertions read it.
bool shown(QQuickItem *item)
{
    return zen::test::unhidden(item);
}

bool hasViewerRow(const QList<RouteDef> &table)
{
    return std::any_of(table.begin(), table.end(), [](const RouteDef &r) { return r.name == Viewer; });
}

// Where the viewer's row is not in the table yet, a plain page of the same name and keys takes its
// place, so that the push's name and values can be checked.
QString stubViewerUrl;

std::unique_ptr<Router> routerWithViewer()
{
    QList<RouteDef> table = routeTable();
    if (!hasViewerRow(table))
        table.append({Viewer, u"/root"_s, QUrl(stubViewerUrl), {{"title", ""}, {"pdfUrl", ""}}, noExtra(), {}});
    return std::make_unique<Router>(table, Routes::initialRoute());
}

std::unique_ptr<Router> realRouter()
{
    return buildRouter();
}

QList<QPair<QString, QString>> form(std::initializer_list<QPair<QString, QString>> fields)
{
    return QList<QPair<QString, QString>>(fields);
}

} // namespace

class TestDownloadScreens : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    QTemporaryDir stubDir;
    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;

    int requestCount(const QString &endpoint) const { return int(fx->requestsTo(endpoint)); }
    QStringList endpointsAsked() const
    {
        QStringList out;
        for (const auto &r : fx->server->requests())
            if (!r.endpoint.isEmpty())
                out << r.endpoint;
        return out;
    }
    QStringList alertEndpointsAsked() const
    {
        static const QStringList alertEndpoints{
            "getjobalertcategory", "getexamalertscategory", "getinstitutealertcategory", "getjobs", "getexams",
            "getinstitutes"};
        QStringList out;
        for (const QString &e : endpointsAsked())
            if (alertEndpoints.contains(e))
                out << e;
        return out;
    }
    bool spinnerShown() const
    {
        const QList<QQuickItem *> spinners = itemsNamed(screen(), u"loadingIndicator"_s);
        return std::any_of(spinners.begin(), spinners.end(), [](QQuickItem *i) { return shown(i); });
    }
    int currentKind() const { return router().currentPage()->bloc()->property("kind").toInt(); }
    // The document address the stand-in's viewer page was last asked for.
    QString lastViewerUrl() const { return fx->lastViewerUrl(); }

    void push(const QString &name, const QueryValues &query = {}, const QVariant &extra = {})
    {
        router().push(name, query, extra);
        QTRY_VERIFY(router().currentPage()->name() == name && screen() && settled());
    }
    void waitFor(const QString &name) { QTRY_VERIFY(router().currentPage()->name() == name && screen() && settled()); }
    // The delegate `name` of the list `list`, scrolled into view.
    QQuickItem *row(const QString &list, int index, const QString &name)
    {
        QQuickItem *view = inScreen(list);
        if (!view)
            return nullptr;
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* Contain */));
        QCoreApplication::processEvents();
        return inScreen(name);
    }
    // A download tile's box is drawn in its colour, at that colour's alpha, over the tile's shadow:
    // the pixel at its inner right edge (clear of icon and title) says so.
    void checkTileFill(QQuickItem *tile, QQuickItem *box)
    {
        QList<QQuickItem *> shadows;
        collect(
            tile, [](QQuickItem *i) { return i->property("blur").isValid() && i->property("color").isValid(); },
            shadows);
        QCOMPARE(shadows.size(), 1);
        const QColor fill = box->property("color").value<QColor>();
        const QColor under = shadows[0]->property("color").value<QColor>();
        const qreal a = fill.alphaF();
        const QColor want =
            QColor::fromRgbF(a * fill.redF() + (1 - a) * under.redF(), a * fill.greenF() + (1 - a) * under.greenF(),
                             a * fill.blueF() + (1 - a) * under.blueF());
        const qreal unit = tile->property("unit").toReal();
        const QPointF at = box->mapToScene(QPointF(box->width() - unit / 2, box->height() / 2));
        QColor got;
        QTRY_VERIFY2(
            [&] {
                const QImage shot = window->grabWindow();
                got = shot.pixelColor((at * shot.devicePixelRatio()).toPoint());
                return qAbs(got.red() - want.red()) <= 3 && qAbs(got.green() - want.green()) <= 3 &&
                       qAbs(got.blue() - want.blue()) <= 3;
            }(),
            qPrintable(got.name() + u" drawn, "_s + want.name() + u" wanted"_s));
    }
    void startApp(int timeoutMs, RouterFactory factory, zen::test::ClientWindow how = {})
    {
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs);
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
        // The document viewer is the stand-in's page.
        AppSettings::current().viewerHost = fx->server->baseUrl();
        QDir(GeneralFileCache::directory()).removeRecursively();
        setRouterFactory(std::move(factory));
        resetRouter();
        QVERIFY(openClient(engine, how));
        QTRY_VERIFY(screen() && settled());
        QCOMPARE(router().location(), u"/root"_s);
    }

    // Opens a category of "Free Downloads" (by its tile) and waits for its documents.
    void openCategory(int index)
    {
        push(u"free-download"_s);
        QTRY_VERIFY(row(u"freeDownloadList"_s, index, u"freeDownloadTile%1"_s.arg(index)));
        click(row(u"freeDownloadList"_s, index, u"freeDownloadTile%1"_s.arg(index)));
        waitFor(u"free-download-content"_s);
        QTRY_VERIFY(router().currentPage()->bloc()->property("hasReply").toBool() && !spinnerShown());
    }

    QQuickItem *documentButton(int index)
    {
        return row(u"freeDownloadContentList"_s, index, u"freeDownloadDocument%1Button"_s.arg(index));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(stubDir.isValid());
        QFile stub(stubDir.filePath(u"StubViewer.qml"_s));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick\nRectangle { objectName: \"stubViewer\"; required property string title;"
                   " required property string pdfUrl; color: \"white\" }\n");
        stub.close();
        stubViewerUrl = QUrl::fromLocalFile(stub.fileName()).toString();
    }

    void init()
    {
        // A time-out row waits for the client's own limit: a short one keeps it quick.
        const bool timeout = QString::fromLatin1(QTest::currentDataTag()).contains(u"time-out"_s);
        startApp(timeout ? 1500 : 8000, &routerWithViewer);
    }

    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    // ---- free downloads -----------------------------------------------------------------------

    void freeDownloadRoad_data()
    {
        QTest::addColumn<bool>("withExtra");
        QTest::newRow("as the drawer opens it") << false;
        QTest::newRow("with the home filter's categories") << true;
    }
    void freeDownloadRoad()
    {
        QFETCH(bool, withExtra);
        home::MainCategoriesResponse categories;
        categories.success = true;
        push(u"free-download"_s, {}, withExtra ? QVariant::fromValue(categories) : QVariant());
        QVERIFY(!router().currentPage()->isError());
        QTRY_COMPARE(currentKind(), 2); // Loaded
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Free Downloads"});
        QCOMPARE(requestCount(u"getdownloadcategory"_s), 1);
        snapshot(u"free-downloads"_s);

        // Seven tiles in reply order, numbered from 1: the colour repeats from the seventh on.
        const QStringList titles{"Banking Awareness", "Quantitative Aptitude", "Reasoning Ability", "English Language",
                                 "General Studies",   "Previous Year Papers",  "Current Affairs"};
        const QStringList icons{"download_instruction",
                                "download_notification",
                                "download_books",
                                "download_answer_key",
                                "exam_alert",
                                "marks",
                                "marks"};
        const QColor first(0xEE, 0xBF, 0x6C, 150);
        for (int i = 0; i < titles.size(); ++i) {
            QQuickItem *tile = row(u"freeDownloadList"_s, i, u"freeDownloadTile%1"_s.arg(i));
            QVERIFY2(tile, qPrintable(titles[i]));
            QCOMPARE(tile->property("position").toInt(), i + 1);
            QCOMPARE(visibleTexts(tile), QStringList{titles[i]});
            QQuickItem *icon = itemsNamed(tile, u"freeDownloadTile%1Icon"_s.arg(i)).value(0);
            QVERIFY(icon);
            QCOMPARE(icon->property("source").toUrl(), QUrl(u"qrc:/assets/icons/%1.png"_s.arg(icons[i])));
            QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready: the asset is there
            QQuickItem *box = itemsNamed(tile, u"freeDownloadTile%1Box"_s.arg(i)).value(0);
            QVERIFY(box);
            if (i == 0 || i == 6)
                QCOMPARE(box->property("color").value<QColor>(), first);
            else
                QVERIFY(box->property("color").value<QColor>() != first);
            checkTileFill(tile, box);
        }

        // The first category: its title and id, its five documents by name.
        fx->server->clearRequests();
        click(row(u"freeDownloadList"_s, 0, u"freeDownloadTile0"_s));
        waitFor(u"free-download-content"_s);
        QCOMPARE(router().currentPage()->value(u"title"_s), u"Banking Awareness"_s);
        QCOMPARE(router().currentPage()->value(u"id"_s), u"1"_s);
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Banking Awareness"});
        QTRY_VERIFY(router().currentPage()->bloc()->property("hasReply").toBool() && !spinnerShown());
        QCOMPARE(fx->lastRequest(u"getdownloads"_s).form, form({{"id", "1"}}));
        QCOMPARE(fx->lastRequest(u"getdownloads"_s).method, u"POST"_s);
        QTRY_VERIFY(documentButton(4));
        QStringList names;
        for (int i = 0; i < 5; ++i)
            names << visibleTexts(row(u"freeDownloadContentList"_s, i, u"freeDownloadDocument%1Name"_s.arg(i)));
        QCOMPARE(names,
                 (QStringList{"Banking Awareness Capsule", "Monetary Policy Notes (coming soon)",
                              "RBI Functions Summary", "Banking Terms Glossary", "Financial Inclusion Schemes"}));
        snapshot(u"free-download-category"_s);

        // A document with its address: the viewer, pushed over the list with the name and address.
        const int listPage = router().currentPage()->pageId();
        click(documentButton(0));
        waitFor(Viewer);
        QCOMPARE(router().currentPage()->value(u"title"_s), u"Banking Awareness Capsule"_s);
        QCOMPARE(router().currentPage()->value(u"pdfUrl"_s),
                 fx->server->baseUrl().toString() + u"/media/class_notes.pdf"_s);
        QCOMPARE(snackText(), QString());
        if (hasViewerRow(routeTable())) {
            // The stand-in's viewer page was asked for this document and drew its first page
            // (white) over its grey background.
            QTRY_COMPARE_WITH_TIMEOUT(lastViewerUrl(), router().currentPage()->value(u"pdfUrl"_s), 30000);
            QQuickItem *view = inScreen(u"classPdfView"_s);
            QVERIFY(view);
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QImage shot = window->grabWindow();
                    const QPointF c = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
                    return QColor(shot.pixel(c.toPoint() * shot.devicePixelRatio())).lightness() > 240;
                }(),
                30000);
            snapshot(u"free-download-viewer"_s);
        }
        router().pop();
        waitFor(u"free-download-content"_s);
        QCOMPARE(router().currentPage()->pageId(), listPage);
        QVERIFY(documentButton(0));
    }

    // The keyboard reaches every category: Tab takes the tiles in their order after the app bar, and
    // leaves the list after the last; Backtab comes back to the last and takes them in reverse. The
    // focused tile is whole in view in a window too low for all of them. Enter, Return or Space on a
    // tile opens that category and nothing else.
    void freeDownloadKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tile");
        QTest::newRow("Return on the first") << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter on the fourth") << int(Qt::Key_Enter) << 3;
        QTest::newRow("Space on the last") << int(Qt::Key_Space) << 6;
    }
    void freeDownloadKeys()
    {
        QFETCH(int, key);
        QFETCH(int, tile);
        cleanup();
        startApp(8000, &routerWithViewer, {.activate = true});
        window->resize(1024, 600);
        QTRY_COMPARE(window->height(), 600);
        push(u"free-download"_s);
        QTRY_COMPARE(currentKind(), 2); // Loaded
        QQuickItem *list = inScreen(u"freeDownloadList"_s);
        QVERIFY(list);
        QVERIFY2(list->property("contentHeight").toReal() > list->height(), "the tiles fit: nothing to scroll");

        const QStringList before = tabTo(u"freeDownloadTile0"_s);
        QVERIFY2(focusedNamed(u"freeDownloadTile0"_s), qPrintable(before.join(u", "_s)));
        QVERIFY(before.contains(u"appBarBack"_s));
        QVERIFY(wholeInView(focusedNamed(u"freeDownloadTile0"_s)));
        for (int i = 1; i < 7; ++i) {
            tab();
            QCOMPARE(focusedName(), u"freeDownloadTile%1"_s.arg(i));
            QVERIFY2(wholeInView(focusedItem()), qPrintable(focusedName()));
        }
        QVERIFY(list->property("contentY").toReal() > 0);
        // Past the last tile Tab leaves the list (round to the app bar); Backtab comes back to it.
        tab();
        QVERIFY2(!list->isAncestorOf(focusedItem()), qPrintable(focusedName()));
        for (int i = 6; i >= tile; --i) {
            backtab();
            QCOMPARE(focusedName(), u"freeDownloadTile%1"_s.arg(i));
            QVERIFY2(wholeInView(focusedItem()), qPrintable(focusedName()));
        }

        pressKey(Qt::Key(key));
        waitFor(u"free-download-content"_s);
        const QStringList titles{"Banking Awareness", "Quantitative Aptitude", "Reasoning Ability", "English Language",
                                 "General Studies",   "Previous Year Papers",  "Current Affairs"};
        QCOMPARE(router().currentPage()->value(u"title"_s), titles[tile]);
        QCOMPARE(pageNames(), (QStringList{u"/root"_s, u"free-download"_s, u"free-download-content"_s}));
        QCOMPARE(snackText(), QString());
    }

    // Until the viewer's row exists, the same button lands on the router's error page.
    void viewerRowMissing()
    {
        if (hasViewerRow(routeTable()))
            QSKIP("the viewer's route is registered");
        cleanup();
        startApp(8000, &realRouter);
        openCategory(0);
        click(documentButton(0));
        QTRY_VERIFY(router().currentPage()->isError());
        QCOMPARE(router().currentPage()->name(), Viewer);
        router().pop();
        waitFor(u"free-download-content"_s);
    }

    void documentButton_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pdfUrl"); // empty: no viewer, the snack bar
        QTest::newRow("dfile \"\"") << 1 << "";
        QTest::newRow("no dfile") << 2 << "";
        QTest::newRow("a bare file name") << 3 << "banking_glossary.pdf";
    }
    void documentButton()
    {
        QFETCH(int, index);
        QFETCH(QString, pdfUrl);
        openCategory(0);
        QTRY_VERIFY(documentButton(index));
        click(documentButton(index));
        if (pdfUrl.isEmpty()) {
            QTRY_COMPARE(snackText(), u"Pdf not available to view. Please contact Support."_s);
            QTest::qWait(200);
            QCOMPARE(router().currentPage()->name(), u"free-download-content"_s);
        } else {
            waitFor(Viewer);
            QCOMPARE(router().currentPage()->value(u"pdfUrl"_s), pdfUrl);
            QCOMPARE(router().currentPage()->value(u"title"_s), u"Banking Terms Glossary"_s);
        }
    }

    void categoryWithoutId()
    {
        fx->server->clearRequests();
        openCategory(6);
        QCOMPARE(router().currentPage()->value(u"id"_s), u"0"_s);
        QCOMPARE(fx->lastRequest(u"getdownloads"_s).form, form({{"id", "0"}}));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Current Affairs"});
        QTRY_VERIFY(documentButton(0));
    }

    // ---- alerts -------------------------------------------------------------------------------

    void alertsRoad()
    {
        push(u"new-download"_s);
        QTRY_COMPARE(currentKind(), 2); // NewDownloadLoaded
        QCOMPARE(requestCount(u"getlatestalerts"_s), 1);
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"New Downloads"});
        QStringList kinds;
        for (int i = 0; i < 3; ++i)
            kinds << visibleTexts(inScreen(u"alertKindTile%1"_s.arg(i)));
        QCOMPARE(kinds, (QStringList{"Job Alert", "Exam Alert", "Upcoming Batches"}));
        QCOMPARE(visibleTexts(inScreen(u"latestUpdatesBanner"_s)), QStringList{"Latest Updates"});
        // Five tiles: the null element's (no title, the logo) and the numeric date's among them.
        QTRY_VERIFY(inScreen(u"latestUpdate4"_s));
        QVERIFY(!inScreen(u"latestUpdate5"_s));
        QQuickItem *nullTile = inScreen(u"latestUpdate1"_s);
        QCOMPARE(nullTile->property("title").toString(), QString());
        QVERIFY(shown(itemsNamed(nullTile, u"networkImageLogo"_s).value(0)));
        QVERIFY(!inScreen(u"latestUpdate2"_s)->property("title").toString().isEmpty());
        snapshot(u"new-downloads"_s);

        // "Job Alert": the job categories; the first lists its job alerts.
        fx->server->clearRequests();
        click(inScreen(u"alertKindTile0"_s));
        waitFor(u"new-download-category"_s);
        QCOMPARE(router().currentPage()->value(u"type"_s), u"job"_s);
        QTRY_VERIFY(inScreen(u"alertCategory0"_s));
        QCOMPARE(endpointsAsked(), QStringList{"getjobalertcategory"});
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Job Alert"});
        snapshot(u"alert-categories"_s);
        click(inScreen(u"alertCategory0"_s));
        waitFor(u"new-download-content"_s);
        QTRY_VERIFY(inScreen(u"alert0"_s));
        QCOMPARE(fx->lastRequest(u"getjobs"_s).form, form({{"id", "11"}}));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Bank Jobs"});
        QQuickItem *alertBox = itemsNamed(inScreen(u"alert0"_s), u"alert0Box"_s).value(0);
        QVERIFY(alertBox);
        checkTileFill(inScreen(u"alert0"_s), alertBox);
        snapshot(u"alert-list"_s);

        // An alert's page: name as title, extension as table name on the record; only title,
        // picture, banner and description are shown.
        click(inScreen(u"alert0"_s));
        waitFor(u"new-download-content-detail"_s);
        const auto alert = router().currentPage()->extra().value<new_download::NewDownLoadData>();
        QCOMPARE(alert.id, std::optional<QString>(u"1101"_s));
        QCOMPARE(alert.title, std::optional<QString>(u"Bank Clerk Recruitment"_s)); // its "name"
        QCOMPARE(alert.tblename, std::optional<QString>(u"jobs"_s));                // its "extension"
        QCOMPARE(alert.description,
                 std::optional<QString>(u"Clerical posts in public sector banks. Graduates may apply."_s));
        QVERIFY(alert.createdDate == Json("2024-06-10 09:30:00"));
        QCOMPARE(alert.image,
                 std::optional<QString>(fx->server->baseUrl().toString() + u"/files/images/alerts/bank_jobs.png"_s));
        QQuickItem *picture = inScreen(u"alertDetailPicture"_s);
        QVERIFY(picture);
        QCOMPARE(picture->width(), 0.95 * window->width()); // the screen metrics follow the window
        QTRY_VERIFY(picture->property("loaded").toBool());
        const QStringList texts = visibleTexts(inScreen(u"alertDetailBody"_s));
        QCOMPARE(texts, (QStringList{*alert.title, "Content Detail", *alert.description}));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{*alert.title});
        const QStringList all = visibleTexts(screen());
        QVERIFY(!all.join(u'\n').contains(*alert.tblename));
        QVERIFY(!all.join(u'\n').contains(u"2024-06-10"_s));
        snapshot(u"alert-detail"_s);

        // Back to the start page: the latest updates once more, and no request on a resize.
        fx->server->clearRequests();
        router().pop();
        waitFor(u"new-download-content"_s);
        router().pop();
        waitFor(u"new-download-category"_s);
        QCOMPARE(requestCount(u"getlatestalerts"_s), 0);
        router().pop();
        waitFor(u"new-download"_s);
        QTRY_COMPARE(requestCount(u"getlatestalerts"_s), 1);
        QTRY_COMPARE(currentKind(), 2);
        window->resize(900, 700);
        QTRY_COMPARE(window->width(), 900);
        window->resize(1280, 800);
        QTest::qWait(500);
        QCOMPARE(endpointsAsked(), QStringList{"getlatestalerts"});
    }

    void latestUpdateOpensDetail()
    {
        push(u"new-download"_s);
        QTRY_VERIFY(inScreen(u"latestUpdate2"_s));
        click(inScreen(u"latestUpdate2"_s));
        waitFor(u"new-download-content-detail"_s);
        const auto alert = router().currentPage()->extra().value<new_download::NewDownLoadData>();
        QVERIFY(alert.createdDate.is_number()); // the numeric date came through
        QCOMPARE(visibleTexts(inScreen(u"alertDetailTitle"_s)), QStringList{alert.title.value_or(QString())});
    }

    void detailNeedsItsRecord()
    {
        router().push(u"new-download-content-detail"_s);
        QTRY_VERIFY(router().currentPage()->isError());
    }

    void typeTable_data()
    {
        QTest::addColumn<QString>("type"); // "-": no type at all
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QString>("alerts");
        QTest::newRow("missing") << "-"
                                 << "getinstitutealertcategory"
                                 << "getinstitutes";
        QTest::newRow("empty") << ""
                               << "getinstitutealertcategory"
                               << "getinstitutes";
        QTest::newRow("Exam") << "Exam"
                              << "getinstitutealertcategory"
                              << "getinstitutes";
        QTest::newRow("institute") << "institute"
                                   << "getinstitutealertcategory"
                                   << "getinstitutes";
        QTest::newRow("job") << "job"
                             << "getjobalertcategory"
                             << "getjobs";
        QTest::newRow("exam") << "exam"
                              << "getexamalertscategory"
                              << "getexams";
    }
    void typeTable()
    {
        QFETCH(QString, type);
        QFETCH(QString, categories);
        QFETCH(QString, alerts);
        QueryValues query{{"title", "Alerts"}};
        if (type != "-"_L1)
            query.append({u"type"_s, type});
        fx->server->clearRequests();
        push(u"new-download-category"_s, query);
        QTRY_VERIFY(inScreen(u"alertCategory0"_s));
        // Only the alert requests count: the dashboard beneath may still be loading.
        QCOMPARE(alertEndpointsAsked(), QStringList{categories});
        fx->server->clearRequests();
        click(inScreen(u"alertCategory0"_s));
        waitFor(u"new-download-content"_s);
        QTRY_VERIFY(currentKind() >= 2);
        QCOMPARE(alertEndpointsAsked(), QStringList{alerts});
    }

    void alertCategoryWithoutId()
    {
        push(u"new-download-category"_s, {{"title", "Job Alert"}, {"type", "job"}});
        QTRY_VERIFY(inScreen(u"alertCategory2"_s));
        click(inScreen(u"alertCategory2"_s));
        waitFor(u"new-download-content"_s);
        QCOMPARE(router().currentPage()->value(u"id"_s), u"0"_s);
        QTRY_VERIFY(inScreen(u"alert0"_s));
        QCOMPARE(fx->lastRequest(u"getjobs"_s).form, form({{"id", "0"}}));
    }

    // A long list hands the rows that leave the view to the rows that come in: each row then shows
    // its own alert's name and picture (every other seeded alert has none, so the logo), never
    // what the row showed before.
    void alertRowsReused()
    {
        auto &alerts = fx->server->state()["alerts"]["alerts"]["job"]["11"];
        const devserver::Json seed = alerts;
        for (int n = int(seed.size()); n < 120; ++n) {
            devserver::Json copy = seed[size_t(n) % seed.size()];
            copy["id"] = std::to_string(5000 + n);
            copy["name"] = copy["name"].get<std::string>() + " " + std::to_string(n);
            alerts.push_back(std::move(copy));
        }
        const QString base = fx->server->baseUrl().toString();
        const auto expected = [&](int index) {
            const devserver::Json &a = alerts[size_t(index)];
            const QString image = QString::fromStdString(a.value("image", ""));
            return QStringList{QString::fromStdString(a["name"].get<std::string>()),
                               QString(image).replace(u"{{base}}"_s, base)};
        };
        push(u"new-download-content"_s, {{"id", "11"}, {"title", "Bank Jobs"}, {"type", "job"}});
        QTRY_VERIFY(inScreen(u"alert0"_s));
        QQuickItem *list = inScreen(u"alertList"_s);
        QTRY_COMPARE(list->property("count").toInt(), 120);
        const auto rows = [&] {
            QList<QQuickItem *> out;
            const auto children = list->property("contentItem").value<QQuickItem *>()->childItems();
            for (QQuickItem *i : children)
                if (i->objectName().startsWith(u"alert"_s) && i->isVisible())
                    out << i;
            return out;
        };
        // The first page's rows and their indexes; a row destroyed meanwhile reads as null.
        QList<std::pair<QPointer<QQuickItem>, int>> first;
        for (QQuickItem *row : rows())
            first.push_back({row, row->property("index").toInt()});
        QVERIFY(!first.isEmpty());
        bool reused = false;
        for (const int index : {40, 119, 77, 0}) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1 /* Center */));
            QTRY_VERIFY(inScreen(u"alert%1"_s.arg(index)));
            const QList<QQuickItem *> shownRows = rows();
            for (QQuickItem *row : shownRows) {
                const int at = row->property("index").toInt();
                QCOMPARE(row->objectName(), u"alert%1"_s.arg(at));
                QCOMPARE((QStringList{row->property("title").toString(), row->property("iconSource").toString()}),
                         expected(at));
                QCOMPARE(visibleTexts(row), QStringList{expected(at)[0]});
                QCOMPARE(shown(itemsNamed(row, u"networkImageLogo"_s).value(0)), expected(at)[1].isEmpty());
            }
            reused = reused || std::any_of(first.begin(), first.end(), [&](const auto &r) {
                         return r.first && shownRows.contains(r.first.data()) &&
                                r.first->property("index").toInt() != r.second;
                     });
        }
        // Rows of the first page came back showing other alerts.
        QVERIFY(reused);
    }

    // ---- before a load -------------------------------------------------------------------------

    // A body whose holder has had no event shows the holder's initial state: "Unexpected State",
    // centred, on the alert screens, nothing on the free-download ones; no spinner, no request. The
    // "New Downloads" body leaves the fetch to its screen; the other bodies ask on their own, so
    // they get a holder that takes no more events (as when its route has ended).
    void beforeALoad_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("texts"); // the body's visible texts, top to bottom

        const QString unexpected = u"Unexpected State"_s;
        QTest::newRow("New Downloads") << "NewDownloadBodyWidget" << QVariantMap{} << "getlatestalerts"
                                       << QStringList{"Job Alert", "Exam Alert", "Upcoming Batches", "Latest Updates",
                                                      unexpected};
        QTest::newRow("alert categories") << "NewDownloadCategoryBodyWidget" << QVariantMap{{"type", "job"}}
                                          << "getjobalertcategory" << QStringList{unexpected};
        QTest::newRow("alert list") << "NewDownloadContentBodyWidget"
                                    << QVariantMap{{"categoryId", "11"}, {"type", "job"}} << "getjobs"
                                    << QStringList{unexpected};
        QTest::newRow("Free Downloads") << "FreeDownloadBodyWidget" << QVariantMap{} << "getdownloadcategory"
                                        << QStringList{};
        QTest::newRow("a download category")
            << "FreeDownloadContentBodyWidget" << QVariantMap{{"categoryId", "1"}} << "getdownloads" << QStringList{};
    }
    void beforeALoad()
    {
        QFETCH(QString, body);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, texts);

        std::shared_ptr<BlocBase> holder;
        if (body == "NewDownloadBodyWidget"_L1)
            holder = sl.get<new_download::NewDownloadBloc>();
        else if (body == "NewDownloadCategoryBodyWidget"_L1)
            holder = sl.get<new_download::DownloadCategoryBloc>();
        else if (body == "NewDownloadContentBodyWidget"_L1)
            holder = sl.get<new_download::DownloadContentBloc>();
        else if (body == "FreeDownloadBodyWidget"_L1)
            holder = sl.get<free_download::FreeDownloadBloc>();
        else
            holder = sl.get<free_download::FreeDownloadContentBloc>();
        const bool screenFetches = body == "NewDownloadBodyWidget"_L1;
        if (!screenFetches)
            holder->close();

        const QString module = body.startsWith("New"_L1) ? u"Zenvaro.NewDownload"_s : u"Zenvaro.FreeDownload"_s;
        QQmlComponent component(engine.get());
        component.setData(u"import QtQuick\nimport %1\n%2 {}\n"_s.arg(module, body).toUtf8(), QUrl());
        properties.insert(u"bloc"_s, QVariant::fromValue(static_cast<QObject *>(holder.get())));
        fx->server->clearRequests();
        std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
        auto *item = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(item, qPrintable(component.errorString()));
        item->setParentItem(window->contentItem());
        item->setZ(1000);
        item->setSize(window->contentItem()->size());
        QTest::qWait(300); // room for a request that should not come

        QCOMPARE(holder->property("kind").toInt(), 0);
        QCOMPARE(visibleTexts(item), texts);
        const QList<QQuickItem *> spinners = itemsNamed(item, u"loadingIndicator"_s);
        QVERIFY(std::none_of(spinners.begin(), spinners.end(), [](QQuickItem *i) { return shown(i); }));
        QCOMPARE(requestCount(endpoint), 0);
        if (!texts.isEmpty()) {
            QList<QQuickItem *> labels;
            collect(
                item,
                [](QQuickItem *i) {
                    return i->inherits("QQuickText") && i->property("text").toString() == u"Unexpected State"_s;
                },
                labels);
            QCOMPARE(labels.size(), 1);
            const QPointF centre = labels[0]->mapToItem(item, QPointF(labels[0]->width() / 2, 0));
            QVERIFY(qAbs(centre.x() - item->width() / 2) <= 1);
        }

        if (screenFetches) {
            // The first fetch replaces the text by the latest updates.
            QVERIFY(QMetaObject::invokeMethod(holder.get(), "fetchDownloadData"));
            QTRY_COMPARE(holder->property("kind").toInt(), 2);
            QCOMPARE(requestCount(endpoint), 1);
            QTRY_VERIFY(itemsNamed(item, u"latestUpdate0"_s).value(0));
            QVERIFY(!visibleTexts(item).contains(u"Unexpected State"_s));
        }
        made.reset(); // the body goes before its holder
    }

    // ---- failures -----------------------------------------------------------------------------

    void failures_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // "refused": the stand-in is gone; "slow": no answer in time
        QTest::addColumn<QString>("shown");

        struct Screen {
            const char *route;
            bool alerts;
        };
        const Screen screens[] = {{"free-download", false},
                                  {"free-download-content", false},
                                  {"new-download", true},
                                  {"new-download-category", true},
                                  {"new-download-content", true}};
        for (const Screen &s : screens) {
            auto row = [&](const char *what, int status, const QByteArray &body, const char *downloadText,
                           const char *alertText) {
                QTest::addRow("%s: %s", s.route, what) << QString::fromLatin1(s.route) << status << body
                                                       << QString::fromLatin1(s.alerts ? alertText : downloadText);
            };
            row("500", 500, R"({"Success":false,"Message":"Down for maintenance"})", "Server Failure",
                "Unexpected Error");
            row("404", 404, R"({"Success":true})", "Server Failure", "Unexpected Error");
            row("refusal", 200, R"({"Success":false,"Message":"Closed today"})", "Closed today", "Server Failure");
            row("no connection", 0, "refused", "Unexpected error occurred", "Internet Connection Failure");
            row("time-out", 200, "slow", "Unexpected error occurred", "Internet Connection Failure");
            row("HTML", 200, "<html><body><h1>502 Bad Gateway</h1></body></html>", "Unexpected error occurred",
                "Unexpected Error");
        }
    }
    void failures()
    {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        static const QHash<QString, QString> endpoints{{u"free-download"_s, u"getdownloadcategory"_s},
                                                       {u"free-download-content"_s, u"getdownloads"_s},
                                                       {u"new-download"_s, u"getlatestalerts"_s},
                                                       {u"new-download-category"_s, u"getjobalertcategory"_s},
                                                       {u"new-download-content"_s, u"getjobs"_s}};
        static const QHash<QString, QString> messages{{u"free-download"_s, u"freeDownloadMessage"_s},
                                                      {u"new-download"_s, u"latestUpdatesMessageText"_s},
                                                      {u"new-download-category"_s, u"alertCategoryMessageText"_s},
                                                      {u"new-download-content"_s, u"alertListMessageText"_s}};
        if (body == "refused")
            fx->server.reset();
        else if (body == "slow")
            fx->server->setOverride(endpoints[route], {200, std::nullopt, 4000, 0});
        else
            fx->server->setOverride(endpoints[route], {status, body, 0, 0});
        push(route, {{"title", "Bank Jobs"}, {"id", "11"}, {"type", "job"}});
        QTRY_VERIFY_WITH_TIMEOUT(currentKind() == 3, 10000); // the error state
        QTRY_VERIFY(!spinnerShown());
        if (route == "free-download-content"_L1) {
            QTRY_COMPARE(snackText(), shown);
            QVERIFY(!inScreen(u"freeDownloadDocument0"_s));
        } else {
            QQuickItem *message = inScreen(messages[route]);
            QVERIFY(message && ::shown(message));
            QCOMPARE(message->property("text").toString(), shown);
            // Centred in its space.
            QQuickItem *space = message->parentItem();
            QVERIFY(qAbs(message->x() + message->width() / 2 - space->width() / 2) <= 1);
        }
        if (route == "new-download"_L1)
            QCOMPARE(visibleTexts(inScreen(u"latestUpdatesBanner"_s)), QStringList{"Latest Updates"});
        // Nothing of the error itself reaches the screen: no plain error, no exception, no part of
        // the reply; the alert screens show no service message either.
        QStringList internal{"Failed to load data",
                             "Exception",
                             "Bad Gateway",
                             "html",
                             "Request",
                             "Mistyped",
                             "Undecodable",
                             "refused",
                             "timed out",
                             "Down for maintenance"};
        if (route.startsWith("new-download"_L1))
            internal << u"Closed today"_s;
        const QString onScreen = (visibleTexts(screen()) << snackText()).join(u'\n');
        for (const QString &text : internal)
            QVERIFY2(!onScreen.contains(text, Qt::CaseInsensitive), qPrintable(onScreen));
    }

    // ---- the latest fetch wins ----------------------------------------------------------------

    void latestFetchWins()
    {
        // The first fetch answers an older list, late; the second (back from a pushed page) at once.
        fx->server->setOverride(u"getlatestalerts"_s,
                                {200, R"({"Success":true,"data":[{"id":"1","title":"Stale update"}]})"_ba, 2000, 1});
        push(u"new-download"_s);
        QCOMPARE(currentKind(), 1); // NewDownloadLoading
        click(inScreen(u"alertKindTile1"_s));
        waitFor(u"new-download-category"_s);
        router().pop();
        waitFor(u"new-download"_s);
        QTRY_COMPARE(requestCount(u"getlatestalerts"_s), 2);
        QTRY_VERIFY(inScreen(u"latestUpdate4"_s));
        // Past the first answer's arrival: the second list stays.
        QTest::qWait(2500);
        QCOMPARE(currentKind(), 2);
        QVERIFY(inScreen(u"latestUpdate4"_s));
        QCOMPARE(inScreen(u"latestUpdate0"_s)->property("title").toString() == u"Stale update"_s, false);
    }
};

int main(int argc, char **argv)
{
    return zen::test::runWebTest<TestDownloadScreens>(argc, argv);
}
#include "tst_download_screens.moc"
