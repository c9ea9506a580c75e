/*
 * Opens the client's window against a server in the same process, flings a list in it and turns
 * the frames recorded into benchmark counters. The application object adds up delivery time in
 * notify(), and the swap handler inside flickList() takes that sum through closeFrame(), so both
 * work on the same busy total and delivery start. prepareProcess() has to run before the
 * application object exists, and open() has to succeed before a list can be found and flung.
 * Waiting goes through waitFor(), which keeps the event loop running, so animations, replies and
 * frames go on while a condition is polled.
 */
#include "list_flick.h"

#include "assets.h"
#include "core/di/service_locator.h"
#include "core/json/json.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/app/image_cache.h"
#include "injection_container.h"
#include "qml_modules.h"
#include "window_system.h"

#include <QQmlComponent>
#include <QQuickStyle>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace zen::bench {

double msSince(SteadyClock::time_point t)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

// Seconds times 1e3 plus nanoseconds over 1e6: 2 s and 500,000,000 ns give 2500 ms. The thread
// clock belongs to the calling thread, so two readings can be subtracted only when both were taken
// on the same thread.
double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Takes a copy, so the sort leaves the caller's values in recording order. `p` must lie in 0 to 1,
// or the index falls outside the vector.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // For 10, 20, 30, 40 and p = 0.95 the position is 2.85, so the result is 30 + (40 - 30) * 0.85
    // = 38.5.
    const double pos = p * double(v.size() - 1);
    const size_t lo = size_t(pos);
    // At p = 1 `lo` is already the last index; the clamp keeps `hi` inside the vector.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

bool TimedApplication::notify(QObject *receiver, QEvent *event)
{
    // A handler that sends an event synchronously re-enters here. Its time already lies within the
    // outer delivery: an outer 10 ms holding an inner 4 ms must count as 10, not 14.
    if (m_depth++ > 0) {
        const bool r = QGuiApplication::notify(receiver, event);
        --m_depth;
        return r;
    }
    m_deliveryStart = SteadyClock::now();
    const bool r = QGuiApplication::notify(receiver, event);
    // closeFrame() may have moved m_deliveryStart forward during the call, so this adds only the
    // part after the last swap.
    m_busy += SteadyClock::now() - m_deliveryStart;
    --m_depth;
    return r;
}

double TimedApplication::closeFrame()
{
    const auto now = SteadyClock::now();
    // A delivery that starts at 0 ms, swaps at 12 and ends at 15 gives 12 ms to this frame and 3
    // ms to the next. At depth 0 no delivery is open, and adding the time since the last start
    // would count idle time.
    if (m_depth > 0) {
        m_busy += now - m_deliveryStart;
        m_deliveryStart = now;
    }
    const double ms = std::chrono::duration<double, std::milli>(m_busy).count();
    m_busy = {};
    return ms;
}

void prepareProcess()
{
    // Qt Quick reads the variable when it picks its render loop, so it has to be set before a
    // window exists. A variable that is set but empty counts as not given.
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    zen::prepareWindowSystem();
}

namespace {

class BenchDevice : public zen::DeviceInfoService {
public:
    QString machineId() override { return QStringLiteral("bench-machine"); }
};

} // namespace

// Depth-first over the visual children, the item itself first, so the first match in that order
// wins when a name occurs twice. `item` must not be null.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

ClientWindow::ClientWindow() = default;

// The window goes before the engine, because its QML objects still use the engine. The server and
// the preferences are members and are destroyed after this body, so they outlive both.
ClientWindow::~ClientWindow()
{
    m_window.reset();
    m_engine.reset();
    // Objects handed to deleteLater() are freed here, since no event loop is sure to run
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zen::resetRouter();
}

bool ClientWindow::open(const Options &options)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    zen::loadFonts();
    m_server = std::make_unique<devserver::DevServer>();
    // Port 0 asks the system for a free port, so parallel runs do not collide; a result of 0 means
    // failure. Listening comes before zen::init() because the HTTP client is given the server's
    // address.
    if (m_server->listen(0) == 0) {
        std::cerr << "the stand-in could not listen\n";
        return false;
    }
    if (options.seed)
        options.seed(*m_server);
    m_prefs = std::make_shared<zen::MemoryPreferencesStore>();
    zen::init(zen::PlatformServices{m_prefs, std::make_shared<zen::QtHttpClient>(m_server->baseUrl(), 5000),
                                    std::make_shared<BenchDevice>(), options.clock, nullptr, nullptr, nullptr});
    if (options.signedInUser) {
        // The seed's student as the sign-in would cache it (the password entry is not part of it).
        devserver::Json user;
        // `user` stays null when no id matches, which the check below relies on.
        for (const auto &u : m_server->state()["users"])
            if (u.value("id", "") == options.signedInUser->toStdString())
                user = u;
        if (user.is_null()) {
            std::cerr << "no such student in the seed\n";
            return false;
        }
        user.erase("password");
        auto model = zen::auth::UserModel::fromJson(zen::Json::parse(user.dump()));
        if (!zen::sl.get<zen::auth::UserLocalDatasource>()->cacheUserData(model)) {
            std::cerr << "the student could not be cached\n";
            return false;
        }
    }
    zen::setRouterFactory(&zen::buildRouter);
    zen::resetRouter();
    m_engine = std::make_unique<QQmlEngine>();
    zen::registerQmlModules(*m_engine);
    zen::installImageCache(*m_engine);
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
    // A qrc component loads synchronously, so create() can follow at once. The cast also gives
    // null when the root object is not a window.
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    if (!m_window) {
        std::cerr << qPrintable(component.errorString()) << '\n';
        return false;
    }
    m_window->show();
    if (!waitFor([this] { return m_window->isExposed() && settled(); })) {
        std::cerr << "the first page did not show\n";
        return false;
    }
    return true;
}

QQuickItem *ClientWindow::find(const QString &objectName) const
{
    return m_window ? findItem(m_window->contentItem(), objectName) : nullptr;
}

// Accepts a stack of one or more pages, so it also serves as the wait after a page was pushed.
bool ClientWindow::settled() const
{
    QQuickItem *view = find(QStringLiteral("routerView"));
    return zen::router().pages().size() >= 1 && view && !view->property("busy").toBool();
}

void ClientWindow::closePages()
{
    while (zen::router().pages().size() > 1) {
        // The size is taken before the pop so that the wait can tell when this page has gone,
        // before the next one is popped.
        const auto before = zen::router().pages().size();
        zen::router().pop();
        waitFor([&] { return zen::router().pages().size() < before && settled(); });
    }
    waitFor([this] { return settled(); });
}

// A pass is two legs, out and back; the swap handler records on the side while both flags are set.
// With `passes` = 2 there are three passes and six legs, the last four of them recorded. The first
// failed leg ends the run.
FlickFigures flickList(TimedApplication &app, QQuickWindow &window, QQuickItem &list, double velocity, double span,
                       int passes, int stallMs)
{
    // The list caps a flick at this property, so it is raised to the wanted speed when lower and
    // never reduced.
    list.setProperty("maximumFlickVelocity", std::max(velocity, list.property("maximumFlickVelocity").toDouble()));
    FlickFigures out;
    bool recording = false, flinging = false;
    SteadyClock::time_point lastSwap{};
    double lastThreadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID), lastProcessCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto conn = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        // The account is closed at unrecorded swaps too, and the baselines below move with it;
        // otherwise the first recorded frame would carry the cost of everything before it.
        const double busy = app.closeFrame();
        const auto now = SteadyClock::now();
        // The processor time of the frame: on a loaded machine the wall time also holds the time
        // this thread waited for a core, the processor time does not.
        const double threadNow = cpuMs(CLOCK_THREAD_CPUTIME_ID), processNow = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (recording && flinging) {
            out.frames.push_back(busy);
            out.guiCpu.push_back(threadNow - lastThreadCpu);
            out.processCpu.push_back(processNow - lastProcessCpu);
            if (lastSwap != SteadyClock::time_point{})
                out.intervals.push_back(std::chrono::duration<double, std::milli>(now - lastSwap).count());
        }
        lastSwap = now;
        lastThreadCpu = threadNow;
        lastProcessCpu = processNow;
    });
    const auto y = [&] { return list.property("contentY").toDouble(); };
    const auto fling = [&](int dir) {
        // A negative flick velocity raises contentY, hence the sign: `dir` +1 at 2500 px/s passes
        // -2500.
        QMetaObject::invokeMethod(&list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -dir * velocity));
    };
    // Where a leg ends: its target, or the list's edge when that comes first (rows of different
    // heights move the edge a little while they are made), within two pixels.
    const auto arrived = [&](int dir, double target) {
        const double now = y();
        const double origin = list.property("originY").toDouble();
        if (dir > 0) {
            // The largest contentY: with origin 0, content 80,000 and a height of 600 the end is
            // 79,400. A target of 4,800 then counts as reached from 4,798.
            const double end = origin + list.property("contentHeight").toDouble() - list.height();
            return now >= std::min(target, end) - 2 || list.property("atYEnd").toBool();
        }
        return now <= std::max(target, origin) + 2 || list.property("atYBeginning").toBool();
    };
    // One direction: 'dir' +1 flings towards the end. Waits on progress, never on a fixed time.
    const auto leg = [&](int dir, double target) {
        QElapsedTimer kick, sinceProgress;
        double best = y();
        flinging = true;
        fling(dir);
        kick.start();
        sinceProgress.start();
        // The time-out is in effect switched off, so only arrival or a stall ends the wait.
        const bool reached = waitFor(
            [&] {
                if (arrived(dir, target))
                    return true;
                const double now = y();
                // Multiplying by `dir` makes progress positive both ways: going back from 500 to
                // 480 gives 20. Moves of half a pixel or less do not restart the stall timer.
                if (dir * (now - best) > 0.5) {
                    best = now;
                    sinceProgress.restart();
                }
                if (sinceProgress.elapsed() > stallMs)
                    return true; // given up; reported below
                // A steady fling: again before the list has slowed down much, or once it stopped.
                if (!list.property("flicking").toBool() || kick.elapsed() > 250) {
                    fling(dir);
                    kick.restart();
                }
                return false;
            },
            std::numeric_limits<int>::max());
        // The wait also returns true after a stall, so the position is checked again.
        const bool ok = reached && arrived(dir, target);
        if (!ok)
            std::cerr << "the list stopped at " << y() << " on its way to " << target << '\n';
        // Cleared before the flick is cancelled, so frames drawn while the list comes to rest are
        // not recorded.
        flinging = false;
        QMetaObject::invokeMethod(&list, "cancelFlick");
        waitFor([&] { return !list.property("moving").toBool(); }, stallMs);
        return ok;
    };
    const auto pass = [&](double from) { return leg(+1, from + span) && leg(-1, from); };

    const double top = y();
    // Warm: every row of the timed span once (delegates compiled, pictures fetched and cached).
    out.moved = pass(top);
    recording = true;
    for (int i = 0; i < passes && out.moved; ++i)
        out.moved = pass(top);
    recording = false;
    // The handler refers to locals of this function and must not outlive it.
    QObject::disconnect(conn);
    // Without frames the percentiles would be 0 and look like a perfect result, so that counts as
    // not moved.
    out.moved = out.moved && !out.frames.empty();
    return out;
}

bool reportFlick(benchmark::State &state, const FlickFigures &f)
{
    if (!f.moved) {
        state.SkipWithError("the list did not move");
        return false;
    }
    state.counters["frames"] = double(f.frames.size());
    state.counters["frame_median_ms"] = percentile(f.frames, 0.5);
    state.counters["frame_p95_ms"] = percentile(f.frames, 0.95);
    state.counters["frame_max_ms"] = percentile(f.frames, 1.0);
    state.counters["gui_cpu_median_ms"] = percentile(f.guiCpu, 0.5);
    state.counters["gui_cpu_p95_ms"] = percentile(f.guiCpu, 0.95);
    state.counters["process_cpu_p95_ms"] = percentile(f.processCpu, 0.95);
    state.counters["interval_median_ms"] = percentile(f.intervals, 0.5);
    state.counters["interval_p95_ms"] = percentile(f.intervals, 0.95);
    return true;
}

} // namespace zen::bench
