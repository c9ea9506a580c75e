// The online-test screen with the stand-in's 1,000-question test ("9003"), in the client's own
// window (MyApp.qml, the router, the route's holder, the Material style and the client's fonts) on
// an X display with the OpenGL scene graph, so under Xvfb on its software rasteriser. After an
// untimed warm-up of each action it times, from the input event to the frame swapped whose scene
// shows the result:
//  - the load: the route pushed until the first question page is drawn (the request, the 4 MB
//    reply from the stand-in on its own thread, the decode and the first page);
//  - an answer tap on an option of a single-choice question until its tile is drawn selected (the
//    question model's row change reaches the pager and the palette; a choice alone does not change
//    the palette's colour, which follows the saved status);
//  - a tap on number 950 of the open palette until page 950 is drawn;
//  - "Save & Next" until the next page is drawn and the saved number of the palette is green.
// Each reports its median and 95th percentile (budget 16 ms for the three actions), and the most
// question pages alive at once in the pager, and the palette's live numbers. The program prints the
// figures after the runs and exits with 2 when a median or 95th percentile is over budget.
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/release/bench/online_test/bench_online_test
#include "assets.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "dev_server.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "injection_container.h"
#include "qml_modules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using zen::series::OnlineTestBloc;

constexpr int Questions = 1000;
constexpr double BudgetMs = 16.0;
// The palette number the jump taps (question 950).
constexpr int JumpTarget = 949;

// The stand-in service on a thread of its own, so that serving the reply is not counted as the
// client's work on its event loop.
class StandInThread : public QThread {
public:
    ~StandInThread() override
    {
        quit();
        wait();
    }
    QUrl start()
    {
        QThread::start();
        m_ready.acquire();
        return m_url;
    }

protected:
    void run() override
    {
        devserver::DevServer server;
        if (server.listen(0) != 0)
            m_url = server.baseUrl();
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    QUrl m_url;
};

class BenchDevice : public zen::DeviceInfoService {
public:
    QString machineId() override { return QStringLiteral("bench-machine-0001"); }
};

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

bool shown(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    return item != nullptr;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank 95th percentile.
double p95(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(0.95 * double(v.size())));
    return v[std::max<size_t>(rank, 1) - 1];
}

// The client's window on the 1,000-question test, kept for all the runs.
class Session {
public:
    bool open(std::string &error)
    {
        m_serviceUrl = m_service.start();
        if (m_serviceUrl.isEmpty()) {
            error = "the stand-in service did not start";
            return false;
        }
        m_prefs = std::make_shared<zen::MemoryPreferencesStore>();
        zen::init(zen::PlatformServices{m_prefs, std::make_shared<zen::QtHttpClient>(m_serviceUrl, 30000),
                                        std::make_shared<BenchDevice>(), nullptr});
        m_prefs->setString(
            QStringLiteral("CACHED_USER"),
            QStringLiteral(
                R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"5550101001"})"));
        zen::setRouterFactory(
            [] { return std::make_unique<zen::Router>(zen::routeTable(), zen::Routes::initialRoute()); });
        zen::resetRouter();
        m_engine = std::make_unique<QQmlEngine>();
        zen::registerQmlModules(*m_engine);
        zen::installImageCache(*m_engine);
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window) {
            error = component.errorString().toStdString();
            return false;
        }
        m_window->show();
        if (!waitFor([this] { return m_window->isExposed() && shown(find(QStringLiteral("rootScreen"))); }, 20000)) {
            error = "the window did not show the signed-in start";
            return false;
        }
        // Let the dashboard's own requests and pictures come and go before anything is timed.
        waitFor([] { return false; }, 1500);
        QObject::connect(m_window, &QQuickWindow::afterAnimating, m_window, [this] {
            if (m_waiting && !m_seen && m_done && m_done())
                m_seen = true;
        });
        // Direct: with the threaded render loop it comes from the render thread, after the swap.
        QObject::connect(
            m_window, &QQuickWindow::frameSwapped, m_window,
            [this] {
                if (m_seen && !m_swapped.exchange(true))
                    m_swappedAt = Clock::now();
            },
            Qt::DirectConnection);
        return true;
    }

    void close()
    {
        delete m_window.data();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zen::resetRouter();
        zen::sl.reset();
    }

    QQuickItem *find(const QString &name) const { return m_window ? findItem(m_window->contentItem(), name) : nullptr; }
    QObject *popup(const char *name) const
    {
        QQuickItem *screen = find(QStringLiteral("onlineTestScreen"));
        return screen ? screen->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
    }

    OnlineTestBloc *bloc() const
    {
        zen::RoutePage *p = zen::router().currentPage();
        return p && p->name() == QLatin1String("online-test") ? qobject_cast<OnlineTestBloc *>(p->bloc()) : nullptr;
    }

    // Runs the event loop until `condition` holds or `timeoutMs` passes.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(500);
        }
        return true;
    }

    // A few frames with nothing to do, so that a run starts from a quiet window.
    void quiet()
    {
        for (int i = 0; i < 3; ++i) {
            std::atomic<bool> swapped = false;
            auto c = QObject::connect(
                m_window, &QQuickWindow::frameSwapped, m_window, [&swapped] { swapped = true; }, Qt::DirectConnection);
            m_window->update();
            waitFor([&swapped] { return swapped.load(); }, 2000);
            QObject::disconnect(c);
        }
        waitFor([] { return false; }, 20);
    }

    // Milliseconds from just before `act` to the swap of the first frame whose scene was
    // synchronised after `done` held (checked before each synchronisation); -1 on a time-out.
    double timeToFrame(const std::function<void()> &act, std::function<bool()> done, int timeoutMs = 10000)
    {
        m_done = std::move(done);
        m_seen = false;
        m_swapped = false;
        m_waiting = true;
        const auto start = Clock::now();
        act();
        m_window->update();
        const bool ok = waitFor([this] { return m_swapped.load(); }, timeoutMs);
        m_waiting = false;
        m_done = nullptr;
        if (!ok)
            return -1;
        return std::chrono::duration<double, std::milli>(m_swappedAt - start).count();
    }

    // A left click at the item's centre, as the window system delivers it.
    void tap(QQuickItem *item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = m_window->mapToGlobal(at);
        // Taps far apart in time, so that two are never read as a double click.
        m_stamp += 1000;
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(m_stamp);
        QCoreApplication::sendEvent(m_window, &press);
        m_stamp += 30;
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(m_stamp);
        QCoreApplication::sendEvent(m_window, &release);
    }

    // Opens the test; gives the milliseconds to its first question page on screen.
    double load()
    {
        if (bloc()) {
            zen::router().pop();
            waitFor([this] { return !find(QStringLiteral("onlineTestScreen")); }, 5000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            quiet();
        }
        return timeToFrame(
            [] {
                zen::router().push(QStringLiteral("online-test"),
                                   {{QStringLiteral("examId"), QStringLiteral("9003")},
                                    {QStringLiteral("duration"), QStringLiteral("600")}});
            },
            [this] {
                OnlineTestBloc *b = bloc();
                return b && b->examLoaded() && b->getTotalQuestions() == Questions &&
                       shown(find(QStringLiteral("questionPage:0"))) && shown(find(QStringLiteral("optionLetter:0:A")));
            },
            30000);
    }

    // The test on screen and the router's page change over, so that taps reach the page.
    bool ensureLoaded()
    {
        if (!(bloc() && bloc()->examLoaded()) && load() < 0)
            return false;
        return waitFor([this] { return !find(QStringLiteral("routerView"))->property("busy").toBool(); }, 10000);
    }

    // The pager's live question pages, and the most seen at once.
    int livePages() const
    {
        QQuickItem *pager = find(QStringLiteral("questionPager"));
        if (!pager)
            return 0;
        QQuickItem *content = pager->property("contentItem").value<QQuickItem *>();
        int n = 0;
        for (QQuickItem *child : content ? content->childItems() : QList<QQuickItem *>())
            n += child->objectName().startsWith(QLatin1String("questionPage:"));
        return n;
    }
    int paletteNumbers() const
    {
        QQuickItem *grid = find(QStringLiteral("paletteGrid"));
        QQuickItem *content = grid ? grid->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? int(content->childItems().size()) : 0;
    }
    void noteLivePages() { maxLivePages = std::max(maxLivePages, livePages()); }

    bool turnTo(int index)
    {
        // As the screen turns its pager: straight to the page, then the holder hears of it.
        QQuickItem *pager = find(QStringLiteral("questionPager"));
        if (!pager || !bloc())
            return false;
        QMetaObject::invokeMethod(pager, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0 /* Beginning */));
        bloc()->changePage(index);
        return waitFor(
            [this, index] {
                return bloc() && bloc()->currentIndexValue() == index &&
                       shown(find(QStringLiteral("questionPage:%1").arg(index)));
            },
            5000);
    }

    bool popupOpened(const char *name) const
    {
        QObject *p = popup(name);
        return p && p->property("opened").toBool();
    }
    bool popupVisible(const char *name) const
    {
        QObject *p = popup(name);
        return p && p->property("visible").toBool();
    }

    int maxLivePages = 0;
    int maxPaletteNumbers = 0;

private:
    StandInThread m_service;
    QUrl m_serviceUrl;
    std::shared_ptr<zen::MemoryPreferencesStore> m_prefs;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    ulong m_stamp = 1000;

    std::function<bool()> m_done;
    bool m_seen = false;
    bool m_waiting = false;
    std::atomic<bool> m_swapped = false;
    Clock::time_point m_swappedAt;
};

Session *session = nullptr;
std::map<std::string, std::pair<double, double>> figures; // name -> median, p95 (ms)

void report(benchmark::State &state, const char *name, const std::vector<double> &samples)
{
    const double m = median(samples);
    const double p = p95(samples);
    state.counters["median_ms"] = m;
    state.counters["p95_ms"] = p;
    state.counters["samples"] = double(samples.size());
    figures[name] = {m, p};
}

void BM_LoadToFirstFrame(benchmark::State &state)
{
    std::vector<double> samples;
    session->load(); // warm-up
    for (auto _ : state) {
        const double ms = session->load();
        if (ms < 0) {
            state.SkipWithError("the test did not show");
            return;
        }
        session->noteLivePages();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "load to first frame", samples);
    state.counters["live_pages"] = session->livePages();
}

void BM_AnswerTap(benchmark::State &state)
{
    if (!session->ensureLoaded() || !session->turnTo(0)) {
        state.SkipWithError("the test did not show");
        return;
    }
    OnlineTestBloc *bloc = session->bloc();
    std::vector<double> samples;
    int round = 0;
    const auto once = [&]() -> double {
        // A single choice: each tap replaces the choice, so the two letters take turns.
        const QString letter = round++ % 2 ? QStringLiteral("A") : QStringLiteral("B");
        QQuickItem *tile = session->find(QStringLiteral("option:0:") + letter);
        QQuickItem *box = session->find(QStringLiteral("optionLetter:0:") + letter);
        if (!tile || !box)
            return -1;
        session->quiet();
        return session->timeToFrame([&] { session->tap(tile); },
                                    [&] {
                                        return bloc->answerAt(0) == QStringList{letter} &&
                                               box->property("color").value<QColor>() == QColor(0xEE, 0xBF, 0x6C);
                                    });
    };
    for (int i = 0; i < 10; ++i)
        once();
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            std::cerr << "answer: " << bloc->answerAt(0).join(QLatin1Char(',')).toStdString() << " page "
                      << bloc->currentIndexValue() << '\n';
            state.SkipWithError("the tap did not show");
            return;
        }
        session->noteLivePages();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "answer tap", samples);
}

void BM_PaletteJumpTo950(benchmark::State &state)
{
    if (!session->ensureLoaded()) {
        state.SkipWithError("the test did not show");
        return;
    }
    OnlineTestBloc *bloc = session->bloc();
    // Question 950 has been seen (skipped), so its number jumps from anywhere.
    bloc->skipQuestion(JumpTarget);
    std::vector<double> samples;
    const auto once = [&]() -> double {
        if (!session->turnTo(0))
            return -1;
        QQuickItem *button = session->find(QStringLiteral("onlineTestPaletteButton"));
        session->tap(button);
        if (!Session::waitFor([&] { return session->popupOpened("questionPalette"); }, 5000))
            return -1;
        QQuickItem *grid = session->find(QStringLiteral("paletteGrid"));
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, JumpTarget), Q_ARG(int, 1 /* Center */));
        QQuickItem *number = nullptr;
        Session::waitFor(
            [&] {
                number = session->find(QStringLiteral("paletteItem:%1").arg(JumpTarget));
                return shown(number);
            },
            5000);
        if (!number)
            return -1;
        session->maxPaletteNumbers = std::max(session->maxPaletteNumbers, session->paletteNumbers());
        session->quiet();
        const double ms =
            session->timeToFrame([&] { session->tap(number); },
                                 [&] {
                                     return bloc->currentIndexValue() == JumpTarget &&
                                            shown(session->find(QStringLiteral("questionPage:%1").arg(JumpTarget)));
                                 });
        session->noteLivePages();
        Session::waitFor([&] { return !session->popupVisible("questionPalette"); }, 5000);
        return ms;
    };
    for (int i = 0; i < 5; ++i)
        once();
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            state.SkipWithError("the jump did not show");
            return;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "palette jump to 950", samples);
    state.counters["palette_numbers"] = session->maxPaletteNumbers;
}

void BM_SaveAndNext(benchmark::State &state)
{
    if (!session->ensureLoaded()) {
        state.SkipWithError("the test did not show");
        return;
    }
    OnlineTestBloc *bloc = session->bloc();
    const QColor answered(0x1B, 0xB7, 0x5D);
    // From page 100 on; the palette (closed) shows the numbers around it.
    int page = 100;
    if (!session->turnTo(page)) {
        state.SkipWithError("the test did not show");
        return;
    }
    QQuickItem *grid = session->find(QStringLiteral("paletteGrid"));
    QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, page), Q_ARG(int, 0 /* Beginning */));
    Session::waitFor([] { return false; }, 100);
    QQuickItem *saveNext = session->find(QStringLiteral("saveNextButton"));
    std::vector<double> samples;
    const auto once = [&]() -> double {
        const int from = page++;
        session->quiet();
        return session->timeToFrame([&] { session->tap(saveNext); },
                                    [&, from] {
                                        if (bloc->currentIndexValue() != from + 1 ||
                                            !shown(session->find(QStringLiteral("questionPage:%1").arg(from + 1))))
                                            return false;
                                        QQuickItem *number = session->find(QStringLiteral("paletteItem:%1").arg(from));
                                        return !number || number->property("color").value<QColor>() == answered;
                                    });
    };
    for (int i = 0; i < 10; ++i)
        once();
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            state.SkipWithError("the next page did not show");
            return;
        }
        session->noteLivePages();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "Save & Next page change", samples);
    state.counters["live_pages_max"] = session->maxLivePages;
}

BENCHMARK(BM_LoadToFirstFrame)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerTap)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteJumpTo950)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndNext)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_online_test needs an X display (xvfb-run -a -s \"-screen 0 1280x1024x24 +extension GLX\")\n",
                   stderr);
        return 1;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    zen::loadFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Session s;
    std::string error;
    if (!s.open(error)) {
        std::cerr << "could not open the client's window: " << error << '\n';
        return 1;
    }
    session = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "live question pages at most: " << s.maxLivePages
              << ", palette numbers alive at most: " << s.maxPaletteNumbers << '\n';
    session = nullptr;
    s.close();

    bool over = false;
    for (const auto &[name, mp] : figures) {
        const bool budgeted = name != "load to first frame";
        const bool ok = !budgeted || (mp.first < BudgetMs && mp.second < BudgetMs);
        over |= !ok;
        std::cout << name << ": median " << mp.first << " ms, p95 " << mp.second << " ms"
                  << (budgeted ? (ok ? " (budget 16 ms) OK" : " (budget 16 ms) OVER BUDGET") : " (no budget)") << '\n';
    }
    return over ? 2 : 0;
}
