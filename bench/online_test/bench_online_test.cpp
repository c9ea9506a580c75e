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
// Then it finishes the test (a few answers saved), and on its report of 1,000 explanations times:
//  - a tap on the "Solution" tab (from the Result tab, its chart drawn) until the solution page is
//    drawn;
//  - "Next" on a solution page: every frame of the step, the first from the tap to its swap, each
//    later one from the window's update request that starts it to its swap, until the frame that
//    shows the next page at rest (the 300 ms slide).
// Each reports its median and 95th percentile (budget 16 ms for every action but the load), the
// processor time of the whole process per action or frame (every thread: the GUI thread, the render
// thread and the rasteriser's; less sensitive to a busy machine than the wall time), the most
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
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "injection_container.h"
#include "qml_modules.h"
#include "window_system.h"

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
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using zen::series::OnlineTestBloc;
using zen::series::ResultAnalysisBloc;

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

// Processor time of the whole process so far (every thread), in milliseconds.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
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
                const auto now = Clock::now();
                const double cpu = cpuMs();
                if (m_recording) {
                    std::lock_guard lock(m_framesMutex);
                    m_frames.push_back({now, cpu});
                }
                if (m_seen && !m_swapped.exchange(true)) {
                    m_swappedAt = now;
                    m_cpuAtSwap = cpu;
                }
            },
            Qt::DirectConnection);
        // The update request with which the GUI thread starts a frame (animations advanced, items
        // polished, the scene synchronised).
        m_window->installEventFilter(&m_updateWatch);
        m_updateWatch.onUpdateRequest = [this] {
            std::lock_guard lock(m_framesMutex);
            if (m_recording)
                m_requests.push_back(Clock::now());
        };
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
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        act();
        m_window->update();
        const bool ok = waitFor([this] { return m_swapped.load(); }, timeoutMs);
        m_waiting = false;
        m_done = nullptr;
        if (!ok)
            return -1;
        lastCpuMs = m_cpuAtSwap - cpuStart;
        return std::chrono::duration<double, std::milli>(m_swappedAt - start).count();
    }

    // The frames of a step: `act`, then every frame up to the swap of the first one synchronised
    // after `done` held. The first frame counts from just before `act`, each later one from the
    // update request that started it (or the previous swap, when that came later); the processor
    // time of a frame is the process's since the previous swap. Empty on a time-out.
    struct StepFrames {
        std::vector<double> ms;
        std::vector<double> cpuMs;
        // From swap to swap (the first from just before `act`).
        std::vector<double> intervalMs;
    };
    StepFrames framesOf(const std::function<void()> &act, std::function<bool()> done, int timeoutMs = 10000)
    {
        {
            std::lock_guard lock(m_framesMutex);
            m_frames.clear();
            m_requests.clear();
            m_recording = true;
        }
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        const double ms = timeToFrame(act, std::move(done), timeoutMs);
        std::vector<Frame> frames;
        std::vector<Clock::time_point> requests;
        {
            std::lock_guard lock(m_framesMutex);
            m_recording = false;
            frames.swap(m_frames);
            requests.swap(m_requests);
        }
        StepFrames out;
        if (ms < 0)
            return out;
        auto previous = start;
        double previousCpu = cpuStart;
        for (const Frame &f : frames) {
            if (f.swappedAt > m_swappedAt)
                break;
            // The first update request since the previous swap started this frame; none: the frame
            // was under way before it.
            auto from = previous;
            if (!out.ms.empty())
                for (const auto r : requests)
                    if (r > previous && r < f.swappedAt) {
                        from = r;
                        break;
                    }
            out.ms.push_back(std::chrono::duration<double, std::milli>(f.swappedAt - from).count());
            out.intervalMs.push_back(std::chrono::duration<double, std::milli>(f.swappedAt - previous).count());
            out.cpuMs.push_back(f.cpu - previousCpu);
            previous = f.swappedAt;
            previousCpu = f.cpu;
        }
        return out;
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

    // The holder of the report on screen.
    ResultAnalysisBloc *resultBloc() const
    {
        zen::RoutePage *p = zen::router().currentPage();
        return p && p->name() == QLatin1String("result-analysis") ? qobject_cast<ResultAnalysisBloc *>(p->bloc())
                                                                  : nullptr;
    }

    // Finishes the test with a few answers saved; the result screen that replaces it shows the
    // report of 1,000 explanations.
    bool ensureReport()
    {
        if (resultBloc() && resultBloc()->explanationCount() == Questions)
            return true;
        if (!ensureLoaded())
            return false;
        OnlineTestBloc *b = bloc();
        for (int i = 0; i < 30; ++i) {
            b->chooseAnswer(i, {QStringLiteral("A")});
            b->saveAnswer(i, int(OnlineTestBloc::Status::Answered));
        }
        b->finishExam(QStringLiteral("9003"));
        return waitFor(
                   [this] {
                       ResultAnalysisBloc *r = resultBloc();
                       return r && r->explanationCount() == Questions && shown(find(QStringLiteral("resultReport"))) &&
                              !shown(find(QStringLiteral("resultLoading")));
                   },
                   60000) &&
               waitFor([this] { return !find(QStringLiteral("routerView"))->property("busy").toBool(); }, 10000);
    }

    int maxLivePages = 0;
    int maxPaletteNumbers = 0;
    // The processor time of the last timeToFrame.
    double lastCpuMs = 0;

private:
    class UpdateWatch : public QObject {
    public:
        std::function<void()> onUpdateRequest;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::UpdateRequest && onUpdateRequest)
                onUpdateRequest();
            return false;
        }
    };
    struct Frame {
        Clock::time_point swappedAt;
        double cpu = 0;
    };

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
    double m_cpuAtSwap = 0;

    UpdateWatch m_updateWatch;
    std::mutex m_framesMutex;
    bool m_recording = false;
    std::vector<Frame> m_frames;
    std::vector<Clock::time_point> m_requests;
};

Session *session = nullptr;
struct Figure {
    double median = 0;
    double p95 = 0;
    double cpuMedian = 0;
    bool budgeted = true;
};
std::map<std::string, Figure> figures;

void report(benchmark::State &state, const char *name, const std::vector<double> &samples,
            const std::vector<double> &cpu, bool budgeted = true)
{
    const Figure f{median(samples), p95(samples), median(cpu), budgeted};
    state.counters["median_ms"] = f.median;
    state.counters["p95_ms"] = f.p95;
    state.counters["cpu_median_ms"] = f.cpuMedian;
    state.counters["samples"] = double(samples.size());
    figures[name] = f;
}

void BM_LoadToFirstFrame(benchmark::State &state)
{
    std::vector<double> samples;
    std::vector<double> cpu;
    session->load(); // warm-up
    for (auto _ : state) {
        const double ms = session->load();
        if (ms < 0) {
            state.SkipWithError("the test did not show");
            return;
        }
        session->noteLivePages();
        samples.push_back(ms);
        cpu.push_back(session->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "load to first frame", samples, cpu, false);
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
    std::vector<double> cpu;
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
        cpu.push_back(session->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "answer tap", samples, cpu);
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
    std::vector<double> cpu;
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
        cpu.push_back(session->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "palette jump to 950", samples, cpu);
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
    std::vector<double> cpu;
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
        cpu.push_back(session->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "Save & Next page change", samples, cpu);
    state.counters["live_pages_max"] = session->maxLivePages;
}

// From the Result tab, its chart drawn, to the solution page kept by the holder on screen.
void BM_SolutionTabOpen(benchmark::State &state)
{
    if (!session->ensureReport()) {
        state.SkipWithError("the report did not show");
        return;
    }
    ResultAnalysisBloc *bloc = session->resultBloc();
    // The pages reopen where the student left them.
    bloc->changePage(500);
    std::vector<double> samples;
    std::vector<double> cpu;
    const auto once = [&]() -> double {
        session->tap(session->find(QStringLiteral("resultTab")));
        if (!Session::waitFor([&] { return shown(session->find(QStringLiteral("barChartView"))); }, 10000))
            return -1;
        // The chart's columns grow for 1.5 s.
        Session::waitFor([] { return false; }, 1700);
        session->quiet();
        const double ms = session->timeToFrame(
            [&] { session->tap(session->find(QStringLiteral("solutionTab"))); },
            [&] { return bloc->currentTabValue() == 2 && shown(session->find(QStringLiteral("solutionPage:500"))); });
        return ms;
    };
    for (int i = 0; i < 3; ++i)
        once();
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            state.SkipWithError("the solution page did not show");
            return;
        }
        samples.push_back(ms);
        cpu.push_back(session->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
    }
    report(state, "Solution tab open", samples, cpu);
}

// "Next" on a solution page: every frame of the step until the next page stands still.
void BM_SolutionNext(benchmark::State &state)
{
    if (!session->ensureReport()) {
        state.SkipWithError("the report did not show");
        return;
    }
    ResultAnalysisBloc *bloc = session->resultBloc();
    if (bloc->currentTabValue() != 2) {
        session->tap(session->find(QStringLiteral("solutionTab")));
        Session::waitFor([&] { return shown(session->find(QStringLiteral("solutionWidget"))); }, 10000);
    }
    QQuickItem *pager = session->find(QStringLiteral("solutionPager"));
    QQuickItem *next = session->find(QStringLiteral("solutionNext"));
    if (!pager || !next) {
        state.SkipWithError("the solution pages did not show");
        return;
    }
    std::vector<double> frames;
    std::vector<double> cpu;
    std::vector<double> firstFrames;
    std::vector<double> intervals;
    const auto once = [&]() -> Session::StepFrames {
        const int to = bloc->currentPageValue() + 1;
        session->quiet();
        return session->framesOf([&] { session->tap(next); },
                                 [&, to] {
                                     QQuickItem *page = session->find(QStringLiteral("solutionPage:%1").arg(to));
                                     return bloc->currentPageValue() == to && shown(page) &&
                                            std::abs(pager->property("contentX").toReal() - page->x()) < 0.5 &&
                                            !pager->property("moving").toBool();
                                 });
    };
    for (int i = 0; i < 5; ++i)
        once();
    for (auto _ : state) {
        const Session::StepFrames step = once();
        if (step.ms.empty()) {
            state.SkipWithError("the next solution page did not show");
            return;
        }
        frames.insert(frames.end(), step.ms.begin(), step.ms.end());
        cpu.insert(cpu.end(), step.cpuMs.begin(), step.cpuMs.end());
        intervals.insert(intervals.end(), step.intervalMs.begin(), step.intervalMs.end());
        firstFrames.push_back(step.ms.front());
        double total = 0;
        for (double ms : step.ms)
            total += ms;
        state.SetIterationTime(total / 1000.0);
    }
    report(state, "Solution \"Next\" frames", frames, cpu);
    state.counters["first_frame_median_ms"] = median(firstFrames);
    state.counters["first_frame_p95_ms"] = p95(firstFrames);
    state.counters["interval_median_ms"] = median(intervals);
    state.counters["frames_per_step"] = double(frames.size()) / double(std::max<size_t>(firstFrames.size(), 1));
}

BENCHMARK(BM_LoadToFirstFrame)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerTap)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteJumpTo950)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndNext)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolutionTabOpen)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolutionNext)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_online_test needs an X display (xvfb-run -a -s \"-screen 0 1280x1024x24 +extension GLX\")\n",
                   stderr);
        return 1;
    }
    zen::prepareWindowSystem();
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
    for (const auto &[name, f] : figures) {
        const bool ok = !f.budgeted || (f.median < BudgetMs && f.p95 < BudgetMs);
        over |= !ok;
        std::cout << name << ": median " << f.median << " ms, p95 " << f.p95 << " ms, processor time (median) "
                  << f.cpuMedian << " ms"
                  << (f.budgeted ? (ok ? " (budget 16 ms) OK" : " (budget 16 ms) OVER BUDGET") : " (no budget)")
                  << '\n';
    }
    return over ? 2 : 0;
}
