// The result analysis on screen, with the real router, holder and QML against the in-process
// stand-in: the Result tab's figures and chart, the links, the solution pages, the feedback dialog,
// the ways back, and the whole road from the catalogue to the feedback. Screenshots go to the build
// tree (result_analysis_*.png). "Watch Video" plays the stand-in's clip through a stub stream
// resolver.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_bloc.h"
#include "features/shared/media/engine/mpv_controller.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "series_test_support.h"
#include "service_fixture.h"
#include "stub_stream_resolver.h"
#include "support/test_paths.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using zen::series::ResultAnalysisBloc;

using zen::test::Asha;
using zen::test::findItem;
using zen::test::shown;

namespace {

} // namespace

// Drives the result analysis screen with real mouse and key events and checks what it draws, which
// requests it sends and how it leaves. A test calls start() for a new fixture, router and window,
// then openReport(), or open() where the report is not expected to appear. An override of the
// report's answer has to be set between those two steps, because the page asks for the report as
// it opens. Items are found by object name, the text of snack bars gathers in errorBars and
// successBars, and cleanup() takes the client down before the fixture.
class TestResultAnalysisScreen : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Declared after fx, so that members destroyed in reverse order also drop the engine before
    // the server its pages talk to, the same order as in cleanup().
    std::unique_ptr<QQmlEngine> engine;
    // Holds every error text since init(), oldest first. Most checks compare the whole list, so a
    // second, unexpected bar fails a test as surely as a missing one.
    QStringList errorBars;
    QStringList successBars;
    QTemporaryDir scratch;
    // AppSettings::current() is one object for the whole process, so a change made by one test
    // would reach the next. This copy, taken before the first test, is written back after each
    // one.
    AppSettings savedSettings;

    // The fixture comes first, because the resolver's clip address is built from the server's base
    // URL. The user is stored before the client opens, so that it starts with a student known, and
    // the factory is set before the router is reset.
    void start()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(3000);
        // QUrl::port() gives -1 for an address without a port, so this stops a run whose server
        // has nothing to connect to.
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->server->setMediaDir(zen::test::programDir() + QStringLiteral("/result_media"));
        QVERIFY(resolver().install());
        fx->prefs->setString("CACHED_USER", QString::fromLatin1(Asha));
        setRouterFactory([] { return std::make_unique<Router>(routeTable(), Routes::initialRoute()); });
        resetRouter();
        // Window shortcuts (the desktop back) go only to the active window.
        QVERIFY(openClient(engine, {.activate = true}));
        // Recording starts before the root screen settles, so an error raised while that screen
        // loads is in the list too and fails the tests that expect it empty.
        QVERIFY(recordSnacks(*engine, errorBars, successBars));
        settle("rootScreen");
    }

    // Looks only inside the result page, so a dialog of the same name on another screen cannot
    // answer for this one.
    QObject *popup(const char *name) const { return popupIn("resultAnalysisPage", QString::fromLatin1(name)); }
    // The tests wait for this before they act on a dialog, and use popupVisible() to wait until
    // one is gone. A dialog that is still closing can take the next tap, so "no longer open" would
    // be too early a moment to go on.
    bool popupOpen(const char *name) const { return popupOpened(popup(name)); }
    bool popupVisible(const char *name) const { return popupShowing(popup(name)); }

    // Waits until the window has drawn `count` more frames: what was asked before has been
    // delivered, laid out and shown.
    void frames(int count = 2)
    {
        // The spy counts from here, so frames drawn earlier do not pass for new ones. A window
        // with nothing to change draws no frame by itself, hence the update() in each pass;
        // without it the wait could run to its time limit.
        QSignalSpy swapped(window.data(), &QQuickWindow::frameSwapped);
        for (int i = 0; i < count; ++i) {
            window->update();
            QTRY_VERIFY_WITH_TIMEOUT(swapped.size() > i, 10000);
        }
    }

    // The stream resolver's stand-in: it answers with the stand-in's clip.
    zen::test::StubStreamResolver resolver() const
    {
        // Each call makes a new stub, so what asked() reports cannot live in the object itself;
        // the directory is what the calls share. The address carries the current server's port, so
        // fx must exist: call this only after start().
        return {scratch.path(), fx->server->baseUrl().toString() + QStringLiteral("/media/clip.mp4")};
    }

    using ScreenDriver::click;
    // Finds the item at the moment of the click, so it is the one now on screen. Without the using
    // line above, this overload would hide the driver's click() for items.
    void click(const QString &name) { click(find(name)); }
    void typeText(const QString &text)
    {
        // The keys go to the window and from there to whatever has the focus, so the field must
        // have it first. toLatin1() gives 0 for a character outside Latin-1, which limits the text
        // to plain letters, digits and signs.
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QCoreApplication::processEvents();
    }

    // Counts failed answers as well: feedback() expects 2 after one failure and one success. The
    // fixture is new in each test, so the count starts from zero.
    int requests(const QString &endpoint) const { return int(fx->requestsTo(endpoint)); }

    ResultAnalysisBloc *bloc() const
    {
        // Searches the whole stack, not just the top page, and gives null when no report is open.
        // Callers use the result without a check, so call it only while the report is on the
        // stack.
        for (RoutePage *p : router().pages())
            if (p->name() == QLatin1String("result-analysis"))
                return qobject_cast<ResultAnalysisBloc *>(p->bloc());
        return nullptr;
    }

    // Opens the report of an attempt as the start-test list does.
    QFuture<PageResult> open(const QString &examId = "9001", const QString &resultId = "5001")
    {
        // The push returns before the page is laid out, so callers settle the page next. The
        // future finishes when the page leaves; backLeavesOnceWithTrue() keeps it to read the
        // result, the other callers drop it.
        auto f =
            router().push("result-analysis", {{"from", "start_exam"}, {"exam_id", examId}, {"result_id", resultId}});
        return f;
    }
    // Only for answers that give a report: it waits until the report is shown and the loading sign
    // is gone. A load meant to fail would run into the time limit here, which is why failedLoad()
    // and escapedError() call open().
    void openReport(const QString &examId = "9001", const QString &resultId = "5001")
    {
        open(examId, resultId);
        settle("resultAnalysisPage");
        QTRY_VERIFY(shown(find("resultReport")));
        QTRY_VERIFY(!shown(find("resultLoading")));
    }

    void screenshot(const char *name)
    {
        QCoreApplication::processEvents();
        // Gives changes already under way a moment to reach the screen before the picture is
        // taken. save() returns false when the file cannot be written, and that fails the test as
        // well.
        QTest::qWait(50);
        QVERIFY(window->grabWindow().save(zen::test::binaryDir() + QStringLiteral("/") + QString::fromLatin1(name)));
    }

    // The solution page shown: its index, by where the pager stands.
    QQuickItem *page(int index) const { return find(QStringLiteral("solutionPage:%1").arg(index)); }
    QString chipSelected(int index) const
    {
        // The search stays inside one solution page, because each page has chips of the same
        // names. Joining all selected names means that a comparison with "chipCorrect" also proves
        // that no second chip is selected; two would read "chipCorrect,chipWrong".
        QQuickItem *p = page(index);
        QStringList on;
        for (const char *chip : {"chipCorrect", "chipWrong", "chipNotAnswered"}) {
            QQuickItem *c = findItem(p, chip);
            if (c && c->property("selected").toBool())
                on << QString::fromLatin1(chip);
        }
        return on.join(',');
    }
    // One letter per shown option: g green, r red, - plain.
    QString boxes(int index) const
    {
        // Letters without a box are skipped, so the length is the number of options shown. "-g--"
        // is four options with B green, and a question answered with a number gives an empty
        // string.
        QString out;
        for (const char *letter : {"A", "B", "C", "D", "E"}) {
            QQuickItem *box = findItem(page(index), QStringLiteral("optionLetter:") + QLatin1String(letter));
            if (!box)
                continue;
            const QColor c = box->property("color").value<QColor>();
            // Only green and the plain grey are matched exactly. Every other colour counts as "r",
            // so that letter means "neither green nor plain" and does not pin the shade of red.
            out += c == QColor("#1BB75D") ? u'g' : c == QColor("#F9F9F9") ? u'-' : u'r';
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        media::initialiseMediaEngine();
        QVERIFY(scratch.isValid());
        // Taken before any test has opened a client, so it holds the settings as the process
        // started with them.
        savedSettings = AppSettings::current();
    }

    void init()
    {
        // Qt Test calls init() and cleanup() around each data row too, so a row never sees the
        // bars of the row before it.
        errorBars.clear();
        successBars.clear();
    }
    void cleanup()
    {
        // The client goes first because its pages may still be using the server; dropping the
        // fixture under them would leave requests without an answer. This also runs after a failed
        // test, so the next one begins with a new window and server.
        closeClient(engine);
        fx.reset();
        AppSettings::current() = savedSettings;
    }

    void resultTab()
    {
        start();
        openReport();
        const auto sent = fx->lastRequest("viewreport");
        // Compares the raw bytes, which fixes the order of the fields and their encoding as well
        // as the values. The user id is not among the route's arguments; the page adds it itself.
        QCOMPARE(sent.body, QByteArray("quizid=9001&userid=1001&result_id=5001"));
        QCOMPARE(textOf("appBarTitle"), QString("Result Analysis"));
        QCOMPARE(textOf("figureCorrectValue"), QString("4"));
        QCOMPARE(textOf("figureWrongValue"), QString("2"));
        QCOMPARE(textOf("figureNotAnsweredValue"), QString("2"));
        // The figures agree with each other: 4 right, 2 wrong and 2 left out make 8 questions. At
        // 2 marks for a right answer and half a mark off for a wrong one, that is 8 - 1 = 7 of 16.
        QCOMPARE(textOf("figureScoreValue"), QString("7/16"));
        QCOMPARE(textOf("figureRankValue"), QString("2"));
        QCOMPARE(textOf("figureCandidatesValue"), QString("3"));
        QCOMPARE(textOf("figureTopperValue"), QString("14"));
        QCOMPARE(textOf("figureScoreLabel"), QString("Your Score"));
        QTRY_VERIFY(shown(find("barChartView")));
        QCOMPARE(find("barChartView")->property("title").toString(), QString("Your Score: 7/16"));
        // The axis is handled as a plain QObject and read by property name, so the test needs no
        // header of the chart library.
        QObject *axisObject = find("barChart")->property("valueAxis").value<QObject *>();
        QVERIFY(axisObject);
        // The tallest column stands at 4, so it fills half of an axis that ends at 8. Steps of 2
        // put the ticks at 0, 2, 4, 6 and 8, all whole numbers of questions.
        QCOMPARE(axisObject->property("max").toDouble(), 8.0);
        QCOMPARE(axisObject->property("min").toDouble(), 0.0);
        QCOMPARE(axisObject->property("tickInterval").toDouble(), 2.0);
        QVERIFY(shown(find("feedbackButton")));
        QVERIFY(shown(find("hostedVideoButton")));
        QVERIFY(shown(find("reportVideoButton")));
        // The video-hosting button comes first.
        QVERIFY(find("hostedVideoButton")->x() < find("reportVideoButton")->x() ||
                find("hostedVideoButton")->y() < find("reportVideoButton")->y());
        QVERIFY(shown(find("resultTab")));
        QVERIFY(find("resultTab")->property("selected").toBool());
        QVERIFY(!find("solutionTab")->property("selected").toBool());
        QTest::qWait(1700); // the columns' animation
        screenshot("result_analysis_result.png");
        // The columns' colour at the top of the tallest ("Correct Answer": 4 of 8).
        const QImage shot = window->grabWindow();
        QQuickItem *chart = find("barChartView");
        // Scene coordinates are used directly as pixels of the grabbed image, which matches when
        // the device pixel ratio is 1.
        const QRectF box = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
        // Every third pixel is sampled in both directions, so one hit stands for about nine
        // pixels, and more than 50 hits for a blue area of some 450. The match is exact, so the
        // softened edges of a column add nothing.
        int blue = 0;
        for (int x = int(box.left()); x < int(box.right()); x += 3)
            for (int y = int(box.top()); y < int(box.bottom()); y += 3)
                blue += shot.pixelColor(x, y) == QColor("#088EFF");
        QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
        QVERIFY(errorBars.isEmpty());
    }

    // "Feedback" and both "Watch Video" buttons in one line centred under the figures, at the window
    // widths a student uses; the mouse at a button's drawn centre opens that button's dialog only.
    void analysisButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 wide") << QSize(1280, 800);
        QTest::newRow("1024 wide") << QSize(1024, 700);
    }
    void analysisButtons()
    {
        QFETCH(QSize, size);
        start();
        window->resize(size);
        // A resize reaches the window through the platform and takes a while. The report is opened
        // only afterwards, so that it is laid out for the final size.
        QTRY_COMPARE(window->size(), size);
        openReport();
        QQuickItem *row = find("resultButtons");
        // Listed in the order expected from left to right; the comparisons below rely on these
        // positions.
        QList<QQuickItem *> buttons{find("feedbackButton"), find("hostedVideoButton"), find("reportVideoButton")};
        QVERIFY(row && buttons[0] && buttons[1] && buttons[2]);
        // Scrolled to the end, where the buttons are.
        QQuickItem *tab = find("resultWidget");
        QVERIFY(tab);
        // Sets the scroll position directly. Content 900 high in a view of 700 scrolls to 200,
        // while content that already fits would give a negative value and stays at 0.
        tab->setProperty("contentY", std::max(0.0, tab->property("contentHeight").toReal() - tab->height()));
        // Positions are worked out in the polish step, so reading them before it would give those
        // from before the scroll.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        // Measured in the row's coordinates, because a button need not be a direct child of the
        // row and its own x would then mean something else.
        const auto left = [row](QQuickItem *b) { return b->mapToItem(row, QPointF(0, 0)).x(); };
        for (QQuickItem *b : buttons) {
            QVERIFY(shown(b));
            QCOMPARE(b->mapToItem(row, QPointF(0, 0)).y(), buttons[0]->mapToItem(row, QPointF(0, 0)).y());
        }
        QVERIFY(left(buttons[0]) + buttons[0]->width() < left(buttons[1]));
        QVERIFY(left(buttons[1]) + buttons[1]->width() < left(buttons[2]));
        const qreal before = left(buttons[0]);
        const qreal after = row->width() - left(buttons[2]) - buttons[2]->width();
        // The space left over must be the same on both sides, give or take a pixel for rounding:
        // 101 spare pixels may split as 50 and 51. Requiring some space before the first button
        // rules out a row that overflows equally on both sides.
        QVERIFY2(before > 0 && std::abs(before - after) <= 1,
                 qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after)));
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        // Equal margins only show that the buttons are centred in their row. This shows that the
        // row itself is centred in the tab.
        QCOMPARE(rowBox.center().x(), tab->mapToScene(QPointF(tab->width() / 2, 0)).x());
        screenshot(qPrintable(QStringLiteral("result_analysis_buttons_%1.png").arg(size.width())));

        click(buttons[0]);
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        QVERIFY(!popupVisible("resultVideoDialog"));
        pressKey(Qt::Key_Escape);
        // The dialog must be gone before the next click, or it would take the tap meant for the
        // button beneath it.
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        click(buttons[1]);
        QTRY_VERIFY_WITH_TIMEOUT(popupOpen("resultVideoDialog"), 15000);
        QVERIFY(!popupVisible("feedbackDialog"));
        // This button opens a dialog over the page and leaves the router alone, unlike the
        // report's own video, which links() follows to a page of its own.
        QCOMPARE(router().currentPage()->name(), QString("result-analysis"));
        click("videoDialogClose");
        QTRY_VERIFY_WITH_TIMEOUT(!popupVisible("resultVideoDialog"), 15000);
    }

    // The row's lines: as many buttons as fit, in order, each line centred; hidden ones take no place.
    void analysisButtonLines_data()
    {
        QTest::addColumn<QList<int>>("widths"); // a negative width: a hidden button of that width
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("places");
        // The full height of the lines with the gaps between them. For "one line", 100 + 120 + 120
        // and two gaps take 360 of 600, so the first button starts at 240 / 2 = 120 and the others
        // at 120 + 110 = 230 and 230 + 130 = 360.
        QTest::addColumn<int>("height");
        // Buttons 40 high, 10 apart.
        QTest::newRow("one line") << QList<int>{100, 120, 120} << 600 << QList<QPoint>{{120, 0}, {230, 0}, {360, 0}}
                                  << 40;
        // All three need 360 and do not fit in 300. The first two take 230, which leaves 35 on
        // each side, and the third stands alone at (300 - 120) / 2 = 90, one height and one gap
        // further down at 50. The height is 40 + 10 + 40 = 90.
        QTest::newRow("two lines") << QList<int>{100, 120, 120} << 300 << QList<QPoint>{{35, 0}, {145, 0}, {90, 50}}
                                   << 90;
        // No two fit in 150, so each is centred by itself: (150 - 100) / 2 = 25, then 15 and 15.
        // Three heights and two gaps make 140.
        QTest::newRow("a line each") << QList<int>{100, 120, 120} << 150 << QList<QPoint>{{25, 0}, {15, 50}, {15, 100}}
                                     << 140;
        // The hidden button takes neither width nor gap: 100 + 10 + 120 = 230, so the line starts
        // at 185 and goes on at 295. It still has an entry, 0,0, so that places and buttons stay
        // matched by index.
        QTest::newRow("hidden middle") << QList<int>{100, -120, 120} << 600 << QList<QPoint>{{185, 0}, {0, 0}, {295, 0}}
                                       << 40;
        QTest::newRow("the first alone") << QList<int>{100, -120, -120} << 600
                                         << QList<QPoint>{{250, 0}, {0, 0}, {0, 0}} << 40;
    }
    void analysisButtonLines()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, width);
        QFETCH(QList<QPoint>, places);
        QFETCH(int, height);
        start();
        openReport();
        QQuickItem *row = find("resultButtons");
        QVERIFY(row);
        QVariantList items;
        // Plain maps stand in for the buttons, as the function reads just these properties. A
        // width of -120 becomes a button 120 wide with visible false.
        for (int w : widths)
            items << QVariantMap{{"width", std::abs(w)}, {"height", 40}, {"visible", w > 0}};
        QVariant lines;
        // Calls the row's own QML function, so the arithmetic is tested without resizing the
        // window for each row. invokeMethod() returns false when the name or the argument types do
        // not match, and the test then stops instead of comparing an empty answer.
        QVERIFY(QMetaObject::invokeMethod(row, "centredLines", Q_RETURN_ARG(QVariant, lines), Q_ARG(QVariant, items),
                                          Q_ARG(double, width), Q_ARG(double, 10)));
        const QVariantMap got = lines.toMap();
        QList<QPoint> at;
        for (const QVariant &p : got.value("at").toList())
            at << QPoint(p.toMap().value("x").toInt(), p.toMap().value("y").toInt());
        QCOMPARE(at, places);
        QCOMPARE(got.value("height").toInt(), height);
    }

    // The chart's labels on two lines, as they are written ("Not\nAnswered"): below each column the
    // label's ink falls in two bands of rows with a gap between them.
    void chartLabelLines()
    {
        start();
        openReport();
        QQuickItem *chart = find("barChartView");
        QTRY_VERIFY(shown(chart));
        QTest::qWait(1700); // the columns' animation
        // The plot area is given in the chart's own coordinates; the chart's corner in the scene
        // is added below to find it in the picture.
        const QRectF plot = chart->property("plotArea").toRectF();
        const QRectF box = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
        const QImage shot = window->grabWindow();
        const int bottom = int(box.top() + plot.bottom()) + 6; // below the axis and its ticks
        for (int column = 0; column < 3; ++column) {
            // The plot is cut into equal thirds, one for each column. With a plot 600 wide, the
            // middle third runs from 200 to 400 and is scanned from 202 up to 398, which keeps a
            // neighbour's label or edge out of the count.
            const int x0 = int(box.left() + plot.left() + plot.width() * column / 3);
            const int x1 = int(box.left() + plot.left() + plot.width() * (column + 1) / 3) - 2;
            int bands = 0;
            bool inInk = false;
            // Walks down row by row and counts each change from a row without ink to a row with
            // ink. A label on one line gives 1 band; two lines with a clear gap between them give
            // 2.
            for (int y = bottom; y < int(box.bottom()); ++y) {
                bool ink = false;
                for (int x = x0 + 2; x < x1 && !ink; ++x)
                    ink = QColor(shot.pixel(x, y)).lightness() < 160;
                if (ink && !inInk)
                    ++bands;
                // Remembers the row just read. Without it, each row of a letter would count as a
                // new band.
                inInk = ink;
            }
            QVERIFY2(bands == 2, qPrintable(QStringLiteral("column %1: %2 bands").arg(column).arg(bands)));
        }
    }

    void scores_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("notAnswered");
        QTest::addColumn<bool>("chart");
        // A success without a result is not an error: the report opens with zeros and without a
        // chart. The rows below have a result entry, and even one with few fields is enough for
        // the chart.
        QTest::newRow("no result") << QByteArray(R"({"Success":true})") << "0/0"
                                   << "0" << false;
        // The marks arrive as text and are shown without their fraction, so 37.5 becomes 37. The
        // questions left out are the total less the attempted: 10 - 8 = 2.
        QTest::newRow("37.5") << QByteArray(R"({"Success":true,"result":[{"obtainMarks":"37.5","totalMarks":100,)"
                                            R"("totalQuestion":10,"attempedQuestion":8}]})")
                              << "37/100"
                              << "2" << true;
        // Tells cutting from rounding: 12.9 gives 12, where rounding would give 13.
        QTest::newRow("12.9") << QByteArray(R"({"Success":true,"result":[{"obtainMarks":"12.9","totalMarks":100}]})")
                              << "12/100"
                              << "0" << true;
        // Below zero the fraction is cut towards zero, so -3.5 gives -3 and not -4.
        QTest::newRow("-3.5") << QByteArray(R"({"Success":true,"result":[{"obtainMarks":"-3.5","totalMarks":100}]})")
                              << "-3/100"
                              << "0" << true;
        // Marks that are not a number count as 0, and the report still opens.
        QTest::newRow("abc") << QByteArray(R"({"Success":true,"result":[{"obtainMarks":"abc","totalMarks":100}]})")
                             << "0/100"
                             << "0" << true;
        // The difference is shown as it comes out, 3 - 5 = -2, and is not raised to zero. Without
        // marks in the answer, the score reads 0/0.
        QTest::newRow("attempted above the total")
            << QByteArray(R"({"Success":true,"result":[{"totalQuestion":3,"attempedQuestion":5}]})") << "0/0"
            << "-2" << true;
    }
    void scores()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, score);
        QFETCH(QString, notAnswered);
        QFETCH(bool, chart);
        start();
        // Has to stand between start(), which makes the server, and openReport(), which sends the
        // request.
        fx->server->setOverride("viewreport", {200, body, 0});
        openReport();
        QCOMPARE(textOf("figureScoreValue"), score);
        QCOMPARE(textOf("figureNotAnsweredValue"), notAnswered);
        // In these rows, no chart also means no result entry, so the remaining figures must all be
        // zero.
        if (!chart) {
            for (const char *name : {"figureCorrectValue", "figureWrongValue", "figureRankValue",
                                     "figureCandidatesValue", "figureTopperValue"})
                QCOMPARE(textOf(name), QString("0"));
        }
        // Without a result the chart is not merely hidden: no such item is found at all.
        QCOMPARE(find("barChartView") != nullptr, chart);
        if (chart)
            QCOMPARE(find("barChartView")->property("title").toString(), "Your Score: " + score);
        // Neither link: "Feedback" alone.
        QVERIFY(shown(find("feedbackButton")));
        QVERIFY(!shown(find("hostedVideoButton")));
        QVERIFY(!shown(find("reportVideoButton")));
    }

    void failedLoad_data()
    {
        QTest::addColumn<QString>("resultId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // An attempt of another student and one that does not exist get the same message, with
        // status 200, so the refusal is read from the answer's content and not from its status.
        QTest::newRow("another student's") << "5004" << 200 << "No report found for this attempt.";
        QTest::newRow("unknown") << "7777" << 200 << "No report found for this attempt.";
        QTest::newRow("500") << "5001" << 500 << "Server Failure";
    }
    void failedLoad()
    {
        QFETCH(QString, resultId);
        QFETCH(int, status);
        QFETCH(QString, message);
        start();
        if (status != 200)
            fx->server->setOverride("viewreport", {status, std::nullopt, 0});
        open("9001", resultId);
        settle("resultAnalysisPage");
        QTRY_COMPARE(errorBars, QStringList{message});
        QVERIFY(!shown(find("resultLoading")));
        QVERIFY(!shown(find("resultReport")));
        QVERIFY(!find("resultWidget"));
        // A repeated request would come a little later, so the count is taken after a pause.
        // Compared at once, it would be 1 in either case.
        QTest::qWait(200);
        QCOMPARE(requests("viewreport"), 1); // not repeated
    }

    void escapedError()
    {
        start();
        // The answer is a success and valid JSON, yet its fractional id cannot be read as a
        // report. That failure must end as a general message with the loading sign gone, not as an
        // endless wait.
        fx->server->setOverride("viewreport", {200, QByteArray(R"({"Success":true,"result":[{"id":7.5}]})"), 0});
        open();
        settle("resultAnalysisPage");
        QTRY_COMPARE(errorBars, QStringList{"Unexpected error"});
        QVERIFY(!shown(find("resultLoading")));
        QVERIFY(!shown(find("resultReport")));
    }

    void links()
    {
        start();
        openReport();
        // The report's own video: an http address goes to the class player with the test's name.
        QTRY_VERIFY(shown(find("reportVideoButton")));
        click("reportVideoButton");
        // The player's page is heavy to make on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(router().currentPage()->name() == QLatin1String("class-video-player"), 30000);
        QVERIFY2(errorBars.isEmpty(), qPrintable(errorBars.join(", ")));
        // The value is an optional, so an argument missing from the route fails here instead of
        // passing for an empty text.
        QCOMPARE(router().currentPage()->value("title"), std::optional<QString>("Reasoning Practice Set 1"));
        QCOMPARE(router().currentPage()->value("type"), std::optional<QString>("network"));
        // Only the end of the address is compared, because the server's address in front of it can
        // differ from run to run.
        QVERIFY(
            router().currentPage()->value("videoUrl").value_or(QString()).endsWith("/files/videos/exam_review.mp4"));
        // Back over the player once its page has settled, so that the pop is not a change over.
        QTRY_VERIFY_WITH_TIMEOUT(!find("routerView")->property("busy").toBool(), 30000);
        router().pop();
        QTRY_VERIFY_WITH_TIMEOUT(router().currentPage()->name() == QLatin1String("result-analysis"), 30000);
        settle("resultAnalysisPage");
        QVERIFY(shown(find("reportVideoButton")));
    }

    void refusedVideoUrls_data()
    {
        QTest::addColumn<QString>("url");
        // Each row has an address the page must not hand to the player: a scheme other than the
        // http that links() follows, or text that is no address at all.
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("javascript") << "javascript:x";
        QTest::newRow("not a url") << "not a url";
    }
    void refusedVideoUrls()
    {
        QFETCH(QString, url);
        start();
        // Exampdf is the field behind the report's video button, and youtube_url the one behind
        // the hosted video button. The address is pasted into the JSON as it is, so a row must not
        // contain quotes or backslashes.
        const QByteArray body = QByteArray(R"({"Success":true,"Examname":"T","youtube_url":"https://example.com/x",)"
                                           R"("Exampdf":")") +
                                url.toUtf8() + "\"}";
        fx->server->setOverride("viewreport", {200, body, 0});
        openReport();
        click("reportVideoButton");
        QTRY_COMPARE(errorBars, QStringList{"Video not available to play. Please contact Admin."});
        QCOMPARE(router().currentPage()->name(), QString("result-analysis"));
        // A video-hosting link without an id does nothing.
        click("hostedVideoButton");
        // Nothing is expected to happen, so there is nothing to wait for. The frames give a dialog
        // opened by mistake the time to show before the check.
        frames();
        QVERIFY(!popupVisible("resultVideoDialog"));
        QCOMPARE(errorBars.size(), 1);
    }

    // The dialog closes by its icon, by Esc as every dialog does, or by the key that presses its
    // icon, which has the keyboard when it opens; a tap outside leaves it open, and over a player in
    // full screen the first Esc only leaves full screen.
    void hostedVideoDialog_data()
    {
        QTest::addColumn<QString>("link"); // "": the seeded report's
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("close"); // "icon", "Esc", "Return" or "full screen, Esc"
        QTest::newRow("seeded watch link, its icon") << ""
                                                     << "ZenvaroRev1"
                                                     << "icon";
        // Here the video's id is the whole path after the host, while in the embed form it is the
        // last part of the path. Both must come out as the bare id that the resolver is asked for.
        QTest::newRow("short host, Esc") << "https://youtu.be/ZenvaroRev2"
                                         << "ZenvaroRev2"
                                         << "Esc";
        QTest::newRow("embed, Return") << "https://www.youtube.com/embed/ZenvaroRev4"
                                       << "ZenvaroRev4"
                                       << "Return";
        QTest::newRow("seeded watch link, full screen, Esc") << ""
                                                             << "ZenvaroRev1"
                                                             << "full screen, Esc";
    }
    void hostedVideoDialog()
    {
        QFETCH(QString, link);
        QFETCH(QString, videoId);
        QFETCH(QString, close);
        start();
        if (!link.isEmpty())
            fx->server->setOverride("viewreport",
                                    {200,
                                     QByteArray("{\"Success\":true,\"Examname\":\"T\",\"youtube_url\":\"") +
                                         link.toUtf8() + "\",\"Exampdf\":\"\"}",
                                     0});
        openReport();
        click("hostedVideoButton");
        QTRY_VERIFY_WITH_TIMEOUT(popupOpen("resultVideoDialog"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(shown(find("windowsAnimatedVideoDialog")), 15000);
        QCOMPARE(find("windowsAnimatedVideoDialog")->property("videoId").toString(), videoId);

        // The player in the dialog asks the resolver for that video and plays its stream.
        QTRY_VERIFY_WITH_TIMEOUT(resolver().asked().contains(videoId), 15000);
        // First looks by name through everything the window owns, then by type under the dialog's
        // item, since the player's object may belong to either tree.
        auto *player = window->findChild<media::YoutubeFallbackBloc *>(QStringLiteral("youtubeFallbackBloc"));
        if (!player)
            player = find("windowsAnimatedVideoDialog")->findChild<media::YoutubeFallbackBloc *>();
        QVERIFY(player);
        // Turns null by itself when the player is deleted, which is how the end of the test sees
        // that the player is gone. The plain pointer must not be used once the dialog has closed.
        const QPointer<media::YoutubeFallbackBloc> playing = player;
        QTRY_VERIFY_WITH_TIMEOUT(!player->loading(), 15000);
        QVERIFY(!player->error());
        QCOMPARE(player->player()->source(), QUrl(resolver().clipUrl()));
        // The right source only shows that the clip was handed over. A position that has moved on
        // shows that it is playing.
        QTRY_VERIFY_WITH_TIMEOUT(player->player()->position() > 0.3, 30000);

        // A tap outside leaves it open, and Alt+Left does not leave the screen under it (both are
        // delivered before they return; the frames after them show what they did); the close icon
        // has the keyboard.
        const int depth = int(router().pages().size());
        // The corner of the window, well away from the centred dialog, so the click counts as one
        // outside it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, 3));
        pressKey(Qt::Key_Left, Qt::AltModifier);
        frames();
        QVERIFY(popupOpen("resultVideoDialog"));
        QCOMPARE(int(router().pages().size()), depth);
        QCOMPARE(router().currentPage()->name(), QString("result-analysis"));
        QCOMPARE(focusedName(), QString("videoDialogClose"));
        if (close == "icon") {
            click("videoDialogClose");
        } else if (close == "Return") {
            pressKey(Qt::Key_Return);
        } else {
            if (close.startsWith("full screen")) {
                // Only the "full screen, Esc" row comes through here; it then joins the plain
                // "Esc" row at the last key press, which closes the dialog. It therefore presses
                // Esc twice, once for each step.
                player->player()->setFullScreen(true);
                QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
                // The view in full screen has the keyboard.
                QTRY_COMPARE(focusedName(), QString("fallbackPlayerArea"));
                pressKey(Qt::Key_Escape);
                // Checked before the player is used again: had the first Esc closed the dialog,
                // the player could be deleted and the next line would read freed memory.
                QVERIFY(playing);
                QTRY_VERIFY(!player->player()->isFullScreen());
                QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
                frames();
                QVERIFY(popupOpen("resultVideoDialog"));
            }
            pressKey(Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!popupVisible("resultVideoDialog"), 15000);
        // Closed, the dialog's player goes with it; the screen stays, with nothing else open.
        QTRY_VERIFY_WITH_TIMEOUT(playing.isNull(), 15000);
        frames();
        QCOMPARE(int(router().pages().size()), depth);
        QCOMPARE(router().currentPage()->name(), QString("result-analysis"));
        QCOMPARE(shownPopups(), QStringList());
        QVERIFY(!popupVisible("feedbackDialog"));
    }

    void solutions()
    {
        start();
        openReport();
        click("solutionTab");
        QTRY_VERIFY(shown(find("solutionWidget")));
        QVERIFY(find("solutionTab")->property("selected").toBool());
        QTRY_VERIFY(shown(page(0)));
        QCOMPARE(textOf("solutionCounter"), QString("1/8"));
        // Page 0.
        QCOMPARE(chipSelected(0), QString("chipCorrect"));
        QCOMPARE(boxes(0), QString("-g--"));
        QCOMPARE(textIn("solutionPage:0", "solutionYourAnswer"), QString("Your Answer: B"));
        QCOMPARE(textIn("solutionPage:0", "solutionCorrectAnswer"), QString("Correct Answer: B"));
        screenshot("result_analysis_solution.png");
        // "Previous" on the first page changes nothing.
        click("solutionPrevious");
        // A fixed pause, because the value is already 0: waiting for it to become 0 would pass at
        // once, even if the page changed a moment later. The pause after "Next" on the last page
        // is there for the same reason.
        QTest::qWait(400);
        QCOMPARE(bloc()->currentPageValue(), 0);
        // Pages 1 to 7, each with its chip, boxes, given answer and correct answer. A choice of
        // several letters colours no box, 12.5 counts as right within 12 - 13, and A, C against A,
        // C, E is plainly wrong. With page 0 that makes 4 right, 2 wrong and 2 left out, the
        // figures of the Result tab.
        const QList<QStringList> expected{
            {"chipCorrect", "----", "Your Answer: A, C", "Correct Answer: A, C"},
            {"chipCorrect", "", "Your Answer: 12.5", "Correct Answer: 12 - 13"},
            {"chipNotAnswered", "---g", "Your Answer: Not Answer", "Correct Answer: D"},
            {"chipWrong", "rg--", "Your Answer: A", "Correct Answer: B"},
            {"chipCorrect", "----", "Your Answer: F", "Correct Answer: F"},
            {"chipWrong", "----", "Your Answer: A, C", "Correct Answer: A, C, E"},
            {"chipNotAnswered", "-g--", "Your Answer: Not Answer", "Correct Answer: B"},
        };
        for (int i = 1; i <= 7; ++i) {
            click("solutionNext");
            QTRY_COMPARE(bloc()->currentPageValue(), i);
            QTRY_VERIFY(shown(page(i)));
            QCOMPARE(textOf("solutionCounter"), QStringLiteral("%1/8").arg(i + 1));
            // The list starts at page 1, as page 0 was checked above, so page i is entry i - 1.
            const QStringList &e = expected.at(i - 1);
            QCOMPARE(chipSelected(i), e.at(0));
            QCOMPARE(boxes(i), e.at(1));
            QCOMPARE(textIn(QStringLiteral("solutionPage:%1").arg(i), "solutionYourAnswer"), e.at(2));
            QCOMPARE(textIn(QStringLiteral("solutionPage:%1").arg(i), "solutionCorrectAnswer"), e.at(3));
            if (i == 4) {
                // An option whose text is the word NULL is shown like any other; its box is the
                // last of the four in "rg--".
                QCOMPARE(textIn("solutionPage:4", "optionText:D"), QString("NULL"));
                screenshot("result_analysis_solution_wrong.png");
            }
        }
        // "Next" on the last page changes nothing.
        click("solutionNext");
        QTest::qWait(400);
        QCOMPARE(bloc()->currentPageValue(), 7);
        // Back to page 5, to the Result tab and back: page 5 again.
        click("solutionPrevious");
        QTRY_COMPARE(bloc()->currentPageValue(), 6);
        click("solutionPrevious");
        QTRY_COMPARE(bloc()->currentPageValue(), 5);
        // Lets the pager come to rest on page 5 before its tab is hidden, so that the page found
        // again is not one caught halfway through a move.
        QTest::qWait(400);
        click("resultTab");
        QTRY_VERIFY(shown(find("resultWidget")));
        QVERIFY(!shown(find("solutionWidget")));
        click("solutionTab");
        QTRY_VERIFY(shown(find("solutionWidget")));
        QTRY_VERIFY(shown(page(5)));
        QCOMPARE(textOf("solutionCounter"), QString("6/8"));
        // Tab 1, which no box selects: the section table.
        bloc()->changeTab(1);
        // This tab has to be set through the bloc, and with it neither of the two boxes may stay
        // selected.
        QTRY_VERIFY(shown(find("analysisBody")));
        QVERIFY(!find("resultTab")->property("selected").toBool());
        QVERIFY(!find("solutionTab")->property("selected").toBool());
        QTRY_VERIFY(find("analysisRow:3"));
        screenshot("result_analysis_sections.png");
    }

    void noExplanations()
    {
        start();
        fx->server->setOverride("viewreport", {200, QByteArray(R"({"Success":true})"), 0});
        openReport();
        click("solutionTab");
        QTRY_VERIFY(shown(find("solutionWidget")));
        // The counter is the page index plus one over the number of solutions, so an empty list
        // reads 1/0. "Next" and "Previous" must not move the index off 0 in either direction.
        QCOMPARE(textOf("solutionCounter"), QString("1/0"));
        click("solutionNext");
        click("solutionPrevious");
        QTest::qWait(300);
        QCOMPARE(bloc()->currentPageValue(), 0);
        QCOMPARE(textOf("solutionCounter"), QString("1/0"));
    }

    void feedback()
    {
        start();
        openReport();
        // Empty: the message, no request.
        click("feedbackButton");
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        screenshot("result_analysis_feedback.png");
        click("feedbackSubmitButton");
        QTRY_COMPARE(errorBars, QStringList{"Please enter feedback."});
        QCOMPARE(requests("submitfeedback"), 0);
        // A failure keeps the dialog and the text; "Submit" sends the same text again.
        fx->server->setOverride("submitfeedback", {500, std::nullopt, 0, 1});
        click("feedbackField");
        typeText("  Good test  ");
        QCOMPARE(find("feedbackField")->property("text").toString(), QString("  Good test  "));
        click("feedbackSubmitButton");
        // The message about the empty text is still in the list, so the server's failure is the
        // second entry.
        QTRY_COMPARE(errorBars.size(), 2);
        QCOMPARE(errorBars.last(), QString("Server Failure"));
        QVERIFY(popupOpen("feedbackDialog"));
        QCOMPARE(find("feedbackField")->property("text").toString(), QString("  Good test  "));
        QVERIFY(shown(find("resultWidget")));
        // A double tap sends one request.
        fx->server->setOverride("submitfeedback", {200, std::nullopt, 300, 1});
        click("feedbackSubmitButton");
        QTest::qWait(30);
        // The dialog may already have closed on a quick answer, and then there is no button left
        // to press. The request count below holds in both cases.
        if (popupOpen("feedbackDialog") && shown(find("feedbackSubmitButton")))
            click("feedbackSubmitButton");
        QTRY_COMPARE(successBars, QStringList{"Thank you for sharing your valuable feedback!"});
        QCOMPARE(requests("submitfeedback"), 2); // the failed one and this one
        // The spaces at both ends arrive at the server; the text is not trimmed on its way.
        QCOMPARE(fx->lastRequest("submitfeedback").value("feedback"), QString("  Good test  "));
        QCOMPARE(fx->lastRequest("submitfeedback").value("quizid"), QString("9001"));
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        // "Cancel" discards the text.
        click("feedbackButton");
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        // QString() compares equal to any empty text, so this holds whether the field gives a null
        // or an empty string.
        QCOMPARE(find("feedbackField")->property("text").toString(), QString());
        click("feedbackField");
        typeText("draft");
        click("feedbackCancelButton");
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        click("feedbackButton");
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        QCOMPARE(find("feedbackField")->property("text").toString(), QString());
        // A tap outside discards it too.
        click("feedbackField");
        typeText("draft");
        // The same click leaves the video dialog open in hostedVideoDialog(); this dialog closes
        // on it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        click("feedbackButton");
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        QCOMPARE(find("feedbackField")->property("text").toString(), QString());
        // Esc over the dialog closes the dialog, not the screen.
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        // Were the same Esc to reach the screen as well, the page would leave shortly afterwards.
        // The pause gives that time to show.
        QTest::qWait(200);
        QCOMPARE(router().currentPage()->name(), QString("result-analysis"));
        // Still the two requests from before: neither "Cancel", the tap outside nor Esc has sent
        // the draft.
        QCOMPARE(requests("submitfeedback"), 2);
    }

    // The keyboard alone: Tab reaches "Feedback" on the Result tab and Return opens the dialog, whose
    // field has the keyboard; Tab goes on to "Cancel" and "Submit", and Space on "Submit" sends.
    void feedbackByKeyboard()
    {
        start();
        openReport();
        // The names passed on the way serve only the failure message, where they show which items
        // the focus went through instead.
        const QStringList passed = tabTo("feedbackButton");
        QVERIFY2(focusedNamed("feedbackButton"), qPrintable(passed.join(u", ")));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        QTRY_VERIFY(focusedNamed("feedbackField"));
        // Typed without a click on the field first, so the text arrives only if the dialog has
        // given the field the keyboard.
        typeText("Fine");
        QCOMPARE(find("feedbackField")->property("text").toString(), QString("Fine"));
        tab();
        QVERIFY2(focusedNamed("feedbackCancelButton"), qPrintable(focusedName()));
        tab();
        QVERIFY2(focusedNamed("feedbackSubmitButton"), qPrintable(focusedName()));
        // Tab must move the focus and not end up in the text as a character.
        QCOMPARE(find("feedbackField")->property("text").toString(), QString("Fine"));
        pressKey(Qt::Key_Space);
        QTRY_COMPARE(successBars, QStringList{"Thank you for sharing your valuable feedback!"});
        QCOMPARE(requests("submitfeedback"), 1);
        QCOMPARE(fx->lastRequest("submitfeedback").value("feedback"), QString("Fine"));
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
    }

    // The whole road on the stand-in: the catalogue, a free series, the tree, the test, its result,
    // the solutions, the feedback, and back to the list, whose "View Report" opens the same report.
    void roadFromCatalogueToFeedback()
    {
        start();
        QQuickItem *tile = nullptr;
        // The assignment sits inside the condition, so each try looks the tile up again. Once the
        // wait has passed, tile points to the one that is visible.
        QTRY_VERIFY_WITH_TIMEOUT((tile = find("filterTileOnlineTestSeries")) && tile->isVisible(), 10000);
        click(tile);
        settle("onlineTestSeriesScreen");
        QTRY_VERIFY(find("categoryRow0"));
        click("categoryRow0");
        settle("seriesContentScreen");
        QTRY_VERIFY(find("seriesRow0"));
        click("seriesRow0");
        settle("contentDetailScreen");
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QString("Start"));
        click("detailFooterButton");
        QTRY_VERIFY(shown(find("subscribeDialogOkay")));
        click("subscribeDialogOkay");
        // The modal dialog takes every tap until its closing transition is over.
        QTRY_VERIFY(!shown("subscribeDialog"));
        settle("contentTopicScreen");
        const char *const levels[] = {"contentTopicScreen", "contentSubTopicScreen", "contentTestScreen",
                                      "startTestScreen"};
        // Three clicks lead through four screens: pass i clicks on levels[i] and waits for
        // levels[i + 1], so the last pass ends on the start-test list.
        for (int i = 0; i < 3; ++i) {
            // The row of the screen on top; the screens beneath keep theirs.
            QTRY_VERIFY(shown(findIn(levels[i], "levelRow0")));
            click(findIn(levels[i], "levelRow0"));
            settle(levels[i + 1]);
        }
        QTRY_VERIFY(shown(findIn("testCard:0", "startExamButton")));
        // The count before this run; it must read 2 when the list comes back at the end.
        QCOMPARE(textIn("testCard:0", "testCardUsed"), QString("Used Attempts: 1"));
        click(findIn("testCard:0", "startExamButton"));
        settle("examInstructionScreen");
        QTRY_VERIFY(shown(find("startOnlineTestButton")));
        click("startOnlineTestButton");
        settle("onlineTestScreen");
        QTRY_VERIFY(shown(find("option:0:B")));

        // Right, a MultiAnswer in reverse order, a range equal to the key, one left out, wrong.
        click("option:0:B");
        click("saveNextButton");
        QTRY_VERIFY(shown(find("option:1:C")));
        // C is chosen before A on purpose: the answer is sent in the order of the clicks and must
        // still count as right.
        click("option:1:C");
        click("option:1:A");
        click("saveNextButton");
        QTRY_VERIFY(shown(find("rangeAnswer:2Input")));
        click("rangeAnswer:2Input");
        typeText("12.5");
        click("saveNextButton");
        QTRY_VERIFY(shown(find("option:3:A")));
        // Saved without a choice, so this question has to come back as not answered.
        click("saveNextButton");
        QTRY_VERIFY(shown(find("option:4:A")));
        click("option:4:A");
        click("saveNextButton");
        click("onlineTestFinishButton");
        QTRY_VERIFY(shown(find("finishExamButton")));
        click("finishExamButton");

        // The result replaces the test and asks for the new attempt's report.
        settle("resultAnalysisPage");
        QTRY_VERIFY(shown(find("resultReport")));
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("exam"));
        const QString resultId = router().currentPage()->value("result_id").value_or(QString());
        // toInt() gives 0 for a missing or unreadable id, so this fails for those as well as for
        // the id of an earlier attempt.
        QVERIFY2(resultId.toInt() > 5005, qPrintable(resultId));
        const auto asked = fx->lastRequest("viewreport");
        // A list of pairs and not a map, so the order of the fields is compared too.
        const QList<QPair<QString, QString>> form{{"quizid", "9001"}, {"userid", "1001"}, {"result_id", resultId}};
        QCOMPARE(asked.form, form);
        // The sum is 5.5 and is shown as 5, with the fraction cut as in scores().
        QTRY_COMPARE(textOf("figureScoreValue"), QString("5/16")); // 2 + 2 + 2 - 0.5
        QCOMPARE(textOf("figureCorrectValue"), QString("3"));
        QCOMPARE(textOf("figureWrongValue"), QString("1"));
        // The one saved without a choice and the three questions never reached: 8 - 3 - 1 = 4.
        QCOMPARE(textOf("figureNotAnsweredValue"), QString("4"));
        QTRY_VERIFY(shown(find("barChartView")));
        QCOMPARE(find("barChartView")->property("title").toString(), QString("Your Score: 5/16"));

        // The solutions: chips by the rules, "Next"/"Previous", and the page kept across the tabs.
        click("solutionTab");
        QTRY_VERIFY(shown(page(0)));
        QCOMPARE(chipSelected(0), QString("chipCorrect"));
        click("solutionNext");
        QTRY_VERIFY(shown(page(1)));
        QCOMPARE(chipSelected(1), QString("chipCorrect")); // "1,3" against "1,3", sent as "C,A"
        QCOMPARE(boxes(1), QString("----"));
        click("solutionNext");
        QTRY_VERIFY(shown(page(2)));
        QCOMPARE(chipSelected(2), QString("chipCorrect"));
        click("solutionNext");
        QTRY_VERIFY(shown(page(3)));
        QCOMPARE(chipSelected(3), QString("chipNotAnswered"));
        click("solutionNext");
        QTRY_VERIFY(shown(page(4)));
        QCOMPARE(chipSelected(4), QString("chipWrong"));
        QCOMPARE(boxes(4), QString("rg--"));
        click("solutionPrevious");
        QTRY_COMPARE(bloc()->currentPageValue(), 3);
        // As in solutions(), the pager comes to rest before its tab is hidden.
        QTest::qWait(400);
        click("resultTab");
        QTRY_VERIFY(shown(find("resultWidget")));
        click("solutionTab");
        QTRY_VERIFY(shown(page(3)));
        QCOMPARE(textOf("solutionCounter"), QString("4/8"));

        // The feedback, stored byte for byte.
        click("resultTab");
        QTRY_VERIFY(shown(find("feedbackButton")));
        click("feedbackButton");
        QTRY_VERIFY(popupOpen("feedbackDialog"));
        click("feedbackField");
        typeText("  Good test  ");
        click("feedbackSubmitButton");
        QTRY_COMPARE(successBars, QStringList{"Thank you for sharing your valuable feedback!"});
        QTRY_VERIFY(!popupVisible("feedbackDialog"));
        QCOMPARE(fx->lastRequest("submitfeedback").value("feedback"), QString("  Good test  "));

        // Esc: the screen leaves once, to the list, which shows the attempt.
        pressKey(Qt::Key_Escape);
        settle("startTestScreen");
        // A second step back would come within this pause and leave a page other than the list on
        // top.
        QTest::qWait(300);
        QCOMPARE(router().currentPage()->name(), QString("start-test"));
        // Waited for, because the new count reaches the card only after the list is back on
        // screen.
        QTRY_COMPARE(textIn("testCard:0", "testCardUsed"), QString("Used Attempts: 2"));
        click(findIn("testCard:0", "resultsButton"));
        QTRY_VERIFY(shown(findIn("testCard:0", "viewReportButton")));
        click(findIn("testCard:0", "viewReportButton"));
        settle("resultAnalysisPage");
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("start_exam"));
        // The id that the finished test was given, so the list leads to the same attempt and not
        // to the older one.
        QCOMPARE(router().currentPage()->value("result_id"), std::optional<QString>(resultId));
        QTRY_COMPARE(textOf("figureScoreValue"), QString("5/16"));
    }

    void backLeavesOnceWithTrue_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("hasResult");
        // The two keys leave with the value true, while the arrow in the app bar leaves without a
        // result. The caller can tell them apart by hasResult.
        QTest::newRow("Esc") << "esc" << true;
        QTest::newRow("Alt+Left") << "alt" << true;
        QTest::newRow("app bar arrow") << "arrow" << false;
    }
    void backLeavesOnceWithTrue()
    {
        QFETCH(QString, way);
        QFETCH(bool, hasResult);
        start();
        // Kept, because it finishes only when the page has left and then carries what the page
        // handed back.
        QFuture<PageResult> left = open();
        settle("resultAnalysisPage");
        QTRY_VERIFY(shown(find("resultReport")));
        const int depth = int(router().pages().size());
        if (way == "esc") {
            // Pressed twice in a row, so that the second press arrives while the page may still be
            // leaving. It must not take the page below with it.
            pressKey(Qt::Key_Escape);
            pressKey(Qt::Key_Escape);
        } else if (way == "alt") {
            pressKey(Qt::Key_Left, Qt::AltModifier);
            pressKey(Qt::Key_Left, Qt::AltModifier);
        } else {
            click("appBarBack");
            QCoreApplication::processEvents();
            // A second press on the arrow, if the page is still there; the app bar is always in
            // view, so no scrolling (which runs events that may remove the page) comes first.
            if (QQuickItem *arrow = findIn("resultAnalysisPage", "appBarBack"); arrow && shown(arrow))
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).toPoint());
        }
        QTRY_VERIFY(left.isFinished());
        // Time for a second step back to happen, if there were one. The depth below must have
        // dropped by exactly one, with the root page on top.
        QTest::qWait(300);
        QCOMPARE(int(router().pages().size()), depth - 1);
        QCOMPARE(router().currentPage()->name(), QString("/root"));
        const PageResult r = left.result();
        QCOMPARE(r.hasResult, hasResult);
        // The value has a meaning only when there is a result, so the arrow's row does not read
        // it.
        if (hasResult)
            QCOMPARE(r.value.toBool(), true);
    }
};

// Makes the main() that runs the private slots above. The class with Q_OBJECT is declared in a
// source file and not in a header, so the output of moc has to be included after it; without that
// the linker would miss its meta-object.
QTEST_MAIN(TestResultAnalysisScreen)
#include "tst_result_analysis_screen.moc"
