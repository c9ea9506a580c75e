// "All Courses" with 500 courses: the time to build the page, and the frame times while the list
// is flicked. The real window (MyApp.qml, the Material style, the client's fonts), router and
// image cache against the stand-in in this process, which serves every thumbnail (each course its
// own address, so each row fetches its picture once). Budget: the 95th percentile of the warmed
// frame times at most 16 ms; the program prints the figures and exits with 2 when one is over.
//
// Meant for the basic render loop on Xvfb's software GL: the loop renders on this thread, so a
// frame's cost is all the work this thread does between two swapped frames (timers, image
// replies, the list's new rows, polish, synchronisation, rendering and the swap), counted by
// timing every event this thread delivers. Idle waits for the next frame are not counted; the
// interval between swaps is shown too.
#include "assets.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "dev_server.h"
#include "features/home/data/models/course.model.h"
#include "features/shared/presentation/app/image_cache.h"
#include "injection_container.h"
#include "qml_modules.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CourseCount = 500;
constexpr double FrameBudgetMs = 16.0;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double pos = p * double(v.size() - 1);
    const size_t lo = size_t(pos);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

// Counts the time this thread spends delivering events (outermost deliveries only) and closes one
// frame's account at every swap.
class TimedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool r = QGuiApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        m_deliveryStart = Clock::now();
        const bool r = QGuiApplication::notify(receiver, event);
        m_busy += Clock::now() - m_deliveryStart;
        --m_depth;
        return r;
    }

    // Called at a swap, inside a delivery: the delivery's part so far belongs to this frame.
    double closeFrame()
    {
        const auto now = Clock::now();
        if (m_depth > 0) {
            m_busy += now - m_deliveryStart;
            m_deliveryStart = now;
        }
        const double ms = std::chrono::duration<double, std::milli>(m_busy).count();
        m_busy = {};
        return ms;
    }

private:
    int m_depth = 0;
    Clock::time_point m_deliveryStart;
    Clock::duration m_busy{};
};

class FixedDevice : public zen::DeviceInfoService {
public:
    QString machineId() override { return QStringLiteral("bench-machine"); }
};

struct Bench {
    TimedApplication *app = nullptr;
    devserver::DevServer *server = nullptr;
    QQmlEngine *engine = nullptr;
    QQuickWindow *window = nullptr;
    QVariant courses;
} g;

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}
QQuickItem *find(const QString &name)
{
    return findItem(g.window->contentItem(), name);
}

// Runs the event loop until the condition holds; false after the time-out.
template <typename Pred>
bool waitFor(Pred pred, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    QTimer wake; // never block for long in processEvents
    wake.start(5);
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Every course different: its own thumbnail address, title, description of several paragraphs,
// up to three tags, a price and, for every other one, a coupon.
QList<zen::home::Course> seededCourses(const QUrl &base)
{
    static const char *pictures[] = {"banking", "ssc", "railway", "civil"};
    static const char *words[] = {"Banking", "SSC", "Railway", "Civil Services", "Defence", "Teaching"};
    QList<zen::home::Course> out;
    out.reserve(CourseCount);
    for (int i = 0; i < CourseCount; ++i) {
        zen::Json j = zen::Json::object();
        j["id"] = std::to_string(1000 + i);
        j["thumbnail"] = base.toString().toStdString() + "/files/images/courses/" + pictures[i % 4] +
                         ".webp?course=" + std::to_string(i);
        j["title"] = std::string(words[i % 6]) + " Batch " + std::to_string(i + 1) +
                     (i % 3 == 0 ? " with live classes, notes and weekly mock tests for the main exam" : "");
        j["description"] = "<p><b>Course " + std::to_string(i + 1) +
                           "</b> covers the whole syllabus with daily classes.</p><p>Every topic ends with a "
                           "<a href=\"https://example.com/t\">practice set</a> and a short quiz.</p><p>Doubts "
                           "are answered within a day.</p>";
        zen::Json tags = zen::Json::array();
        for (int t = 0; t < i % 4; ++t)
            tags.push_back(std::string(words[(i + t) % 6]));
        j["tags"] = tags;
        j["price"] = i % 5 == 0 ? "0" : std::to_string(299 + (i % 7) * 100) + (i % 2 ? ".00" : "");
        j["study_type"] = i % 2 ? "video_series" : "test_series";
        if (i % 2 == 0)
            j["discount_coupon"] = {{"name", "ZEN" + std::to_string(i % 50)}, {"percent", "10.00"}};
        out << zen::home::Course::fromJson(j);
    }
    return out;
}

bool pageGone()
{
    return zen::router().pages().size() == 1 && !find(QStringLiteral("allCoursesList"));
}

bool settled()
{
    QQuickItem *view = find(QStringLiteral("routerView"));
    return view && !view->property("busy").toBool();
}

void closePage()
{
    if (zen::router().pages().size() > 1)
        zen::router().pop();
    waitFor([] { return pageGone() && settled(); });
}

// The push of "All Courses" up to the first swapped frame that holds its rows; -1 when it never
// showed them. 'settledMs' gets the time until the page's transition has ended.
double buildOnce(double &settledMs)
{
    bool shown = false, swapped = false;
    const auto conn = QObject::connect(g.window, &QQuickWindow::frameSwapped, g.window, [&] {
        if (shown)
            swapped = true;
    });
    const auto start = Clock::now();
    zen::router().push(QStringLiteral("all-trending-courses"), {}, g.courses);
    const bool ok = waitFor([&] {
        QQuickItem *list = find(QStringLiteral("allCoursesList"));
        shown = shown || (list && list->isVisible() && list->property("count").toInt() == CourseCount &&
                          find(QStringLiteral("courseItem0")));
        return swapped;
    });
    const double ms = msSince(start);
    waitFor(settled);
    settledMs = msSince(start);
    QObject::disconnect(conn);
    closePage();
    return ok ? ms : -1;
}

void BM_BuildAllCourses(benchmark::State &state)
{
    // Two untimed builds: the first compiles and caches what the page needs the first time.
    double settledMs = 0;
    for (int i = 0; i < 2; ++i)
        buildOnce(settledMs);
    std::vector<double> built, settledAll;
    for (auto _ : state) {
        const double ms = buildOnce(settledMs);
        if (ms < 0) {
            state.SkipWithError("the page did not show its rows");
            return;
        }
        built.push_back(ms);
        settledAll.push_back(settledMs);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["build_median_ms"] = percentile(built, 0.5);
    state.counters["build_p95_ms"] = percentile(built, 0.95);
    state.counters["settled_median_ms"] = percentile(settledAll, 0.5);
}

std::vector<double> g_frameP95;

// Flicks through the list and back at the given speed (px/s), keeping it moving, and records
// every frame while it moves.
void BM_FlickAllCourses(benchmark::State &state)
{
    const double velocity = double(state.range(0));
    zen::router().push(QStringLiteral("all-trending-courses"), {}, g.courses);
    QQuickItem *list = nullptr;
    if (!waitFor([&] { return (list = find(QStringLiteral("allCoursesList"))) && settled(); })) {
        state.SkipWithError("no list");
        return;
    }
    list->setProperty("maximumFlickVelocity", std::max(velocity, list->property("maximumFlickVelocity").toDouble()));
    const double rowHeight = find(QStringLiteral("courseItem0"))->height();
    const double span = rowHeight * 60; // 60 rows down, then back up

    std::vector<double> frames, intervals, threadCpu, processCpu;
    bool recording = false;
    Clock::time_point lastSwap{};
    double lastThreadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID), lastProcessCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto conn = QObject::connect(g.window, &QQuickWindow::frameSwapped, g.window, [&] {
        const double busy = g.app->closeFrame();
        const auto now = Clock::now();
        // The processor time of the frame: on a loaded machine the wall time also holds the time
        // this thread waited for a core, the processor time does not.
        const double threadNow = cpuMs(CLOCK_THREAD_CPUTIME_ID), processNow = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (recording && list->property("moving").toBool()) {
            frames.push_back(busy);
            threadCpu.push_back(threadNow - lastThreadCpu);
            processCpu.push_back(processNow - lastProcessCpu);
            if (lastSwap != Clock::time_point{})
                intervals.push_back(std::chrono::duration<double, std::milli>(now - lastSwap).count());
        }
        lastSwap = now;
        lastThreadCpu = threadNow;
        lastProcessCpu = processNow;
    });
    // One pass there and back, down and up: 'dir' +1 flicks towards the end.
    const auto pass = [&](double from) {
        bool ok = true;
        for (int dir : {+1, -1}) {
            const double target = dir > 0 ? from + span : from;
            QElapsedTimer kick;
            kick.start();
            QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -dir * velocity));
            ok = ok &&
                 waitFor(
                     [&] {
                         const double y = list->property("contentY").toDouble();
                         if ((dir > 0 && y >= target) || (dir < 0 && y <= target))
                             return true;
                         // Flick again before the list slows down much: a steady fling.
                         if (kick.elapsed() > 250) {
                             QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -dir * velocity));
                             kick.restart();
                         }
                         return false;
                     },
                     120000);
            QMetaObject::invokeMethod(list, "cancelFlick");
            waitFor([&] { return !list->property("moving").toBool(); });
        }
        return ok;
    };
    const double top = list->property("contentY").toDouble();
    // Warm: every row of the timed span once (delegates compiled, thumbnails fetched and cached).
    bool ok = pass(top);
    for (auto _ : state) {
        recording = true;
        const auto start = Clock::now();
        ok = ok && pass(top);
        state.SetIterationTime(msSince(start) / 1000.0);
        recording = false;
    }
    QObject::disconnect(conn);
    closePage();
    if (!ok || frames.empty()) {
        state.SkipWithError("the list did not move");
        return;
    }
    state.counters["frames"] = double(frames.size());
    state.counters["frame_median_ms"] = percentile(frames, 0.5);
    state.counters["frame_p95_ms"] = percentile(frames, 0.95);
    state.counters["frame_max_ms"] = percentile(frames, 1.0);
    state.counters["gui_cpu_median_ms"] = percentile(threadCpu, 0.5);
    state.counters["gui_cpu_p95_ms"] = percentile(threadCpu, 0.95);
    state.counters["process_cpu_p95_ms"] = percentile(processCpu, 0.95);
    state.counters["interval_median_ms"] = percentile(intervals, 0.5);
    state.counters["interval_p95_ms"] = percentile(intervals, 0.95);
    g_frameP95.push_back(percentile(frames, 0.95));
}

BENCHMARK(BM_BuildAllCourses)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
// 2500 px/s is the desktop's largest flick; 8000 px/s a hard fling of a touch screen.
BENCHMARK(BM_FlickAllCourses)->Arg(2500)->Arg(8000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The loop that renders on this thread, the one the figures are for; a caller may choose another.
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    TimedApplication app(argc, argv);
    g.app = &app;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    zen::loadFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    devserver::DevServer server;
    if (server.listen(0) == 0) {
        std::cerr << "the stand-in could not listen\n";
        return 1;
    }
    g.server = &server;
    auto prefs = std::make_shared<zen::MemoryPreferencesStore>();
    zen::init(zen::PlatformServices{prefs, std::make_shared<zen::QtHttpClient>(server.baseUrl(), 5000),
                                    std::make_shared<FixedDevice>(), nullptr, nullptr, nullptr, nullptr});
    zen::setRouterFactory(&zen::buildRouter);

    {
        QQmlEngine engine;
        zen::registerQmlModules(engine);
        zen::installImageCache(engine);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            std::cerr << qPrintable(component.errorString()) << '\n';
            return 1;
        }
        g.engine = &engine;
        g.window = window.get();
        window->show();
        if (!waitFor([] { return g.window->isExposed() && settled() && zen::router().pages().size() == 1; })) {
            std::cerr << "the first page did not show\n";
            return 1;
        }
        g.courses = QVariant::fromValue(seededCourses(server.baseUrl()));

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        window.reset();
    }
    zen::resetRouter();

    if (g_frameP95.empty())
        return 0;
    const double worst = *std::max_element(g_frameP95.begin(), g_frameP95.end());
    std::cout << "95th percentile of the frame times while flicking: " << worst << " ms (budget " << FrameBudgetMs
              << " ms) " << (worst <= FrameBudgetMs ? "OK" : "OVER BUDGET") << '\n';
    return worst <= FrameBudgetMs ? 0 : 2;
}
