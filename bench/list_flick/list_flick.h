#pragma once
// What the window benchmarks share: the client's real window (MyApp.qml, the router, the Material
// style, the client's fonts, the image cache) against the stand-in in this process, waiting on
// conditions, and the flick driver that flings a list and records the frame times while it moves.
//
// Meant for the basic render loop on Xvfb's software GL: that loop renders on the GUI thread, so a
// frame's cost is all the work this thread does between two swapped frames (timers, image replies,
// the list's new rows, polish, synchronisation, rendering and the swap), counted by timing every
// event this thread delivers. Idle waits for the next frame are not counted; the interval between
// swaps is reported too.
#include "dev_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zen {
class Clock;
class MemoryPreferencesStore;
} // namespace zen

namespace zen::bench {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point t);
// Processor time of a clock (CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID) in ms.
double cpuMs(clockid_t clock);
// Linear interpolation between the closest ranks; 0 for no values.
double percentile(std::vector<double> v, double p);

// Counts the time this thread spends delivering events (outermost deliveries only) and closes one
// frame's account at every swap.
class TimedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject *receiver, QEvent *event) override;
    // Called at a swap, inside a delivery: the delivery's part so far belongs to this frame.
    double closeFrame();

private:
    int m_depth = 0;
    SteadyClock::time_point m_deliveryStart;
    SteadyClock::duration m_busy{};
};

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

// Before the application object exists: the basic render loop (unless QSG_RENDER_LOOP is given)
// and the client's own window settings (zen::prepareWindowSystem), the setting the figures are for.
void prepareProcess();

// The stand-in, the locator and the client's window. open() signs in `signedInUser` first when
// given (the client then starts on the dashboard), else starts signed out.
class ClientWindow {
public:
    struct Options {
        std::optional<QString> signedInUser; // a student id of the seed (users.json)
        std::shared_ptr<zen::Clock> clock;   // none: the system clock
        // Runs after the stand-in listens and before the window opens: grow its state here.
        std::function<void(devserver::DevServer &)> seed;
    };

    ClientWindow();
    ~ClientWindow();
    // False (with the reason on stderr) when the stand-in, the window or the first page failed.
    bool open(const Options &options);

    devserver::DevServer &server() { return *m_server; }
    QQuickWindow *window() const { return m_window.get(); }
    QQmlEngine *engine() const { return m_engine.get(); }

    QQuickItem *find(const QString &objectName) const;
    // The router holds one page and the page host has no transition running.
    bool settled() const;
    // Pops back to the first page and waits until it is settled.
    void closePages();

private:
    std::unique_ptr<devserver::DevServer> m_server;
    std::shared_ptr<zen::MemoryPreferencesStore> m_prefs;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QQuickItem *findItem(QQuickItem *item, const QString &objectName);

struct FlickFigures {
    bool moved = false; // every pass reached its end
    std::vector<double> frames, intervals, guiCpu, processCpu;
};

// Flings `list` `span` pixels towards its end and back at `velocity` px/s, `passes` times, after
// one untimed pass that creates the rows and fetches their pictures. The fling is kept at speed:
// every quarter of a second, and whenever the list has stopped, it is flung again. A pass fails only when the list
// makes no progress for `stallMs`, so a slow, loaded machine waits rather than fails. Frames are recorded from the
// first fling of a direction to its end.
FlickFigures flickList(TimedApplication &app, QQuickWindow &window, QQuickItem &list, double velocity, double span,
                       int passes, int stallMs = 10000);

// The figures as the benchmark's counters (frames, frame_median_ms, frame_p95_ms, frame_max_ms,
// gui_cpu_*, process_cpu_p95_ms, interval_*); false, with the run marked as failed, when the list
// did not move.
bool reportFlick(benchmark::State &state, const FlickFigures &figures);

} // namespace zen::bench
