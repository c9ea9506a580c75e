// Media engine figures:
//  - first frame: from the loadfile of a local clip to the first video frame the item draws, with a
//    new player each time (cold) and with the same player loading again (warm);
//  - paused cost: the process's CPU time per second of wall time, for mpv idle with no file (mpv's
//    own idle), the video item paused, and the whole fallback player paused with its controls hidden.
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/bench/media/bench_media
#include "core/di/service_locator.h"
#include "features/shared/media/data/yt_dlp_stream_resolver.h"
#include "features/shared/media/engine/mpv_controller.h"
#include "features/shared/media/engine/mpv_video_item.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "qml_modules.h"
#include "range_file_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

using namespace zen;
using namespace zen::media;

namespace {

// The build makes the clip next to this program.
QString clipPath()
{
    // Needs the application object to exist.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/clip.mp4");
}

// Polls without sleeping, which notices a condition quickly but burns processor time, so it must
// stay out of the stretch that measureCpu() measures.
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// A real event loop sleeps between events, so the processor time measured across it is that of the
// player and the window, not of polling.
void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Covers all threads of the process, the player's own included, so it can grow faster than wall
// time: two busy cores add 2 s per second.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Member order matters: the item is built on the window's content item, so the window has to be
// constructed first and destroyed last.
struct VideoWindow {
    QQuickWindow window;
    MpvVideoItem item{window.contentItem()};

    VideoWindow()
    {
        window.resize(640, 360);
        item.setSize(QSizeF(640, 360));
        window.show();
    }
};

// Returns once a render context exists, or after the 10 s time-out, so that setting up rendering
// is not counted in the first-frame time. The item is only pointed at the player; the caller owns
// it.
std::unique_ptr<MpvController> attachedPlayer(VideoWindow &w)
{
    auto player = std::make_unique<MpvController>();
    // The null audio output lets the benchmark run on a machine without a sound device.
    player->setMpvProperty("ao", QStringLiteral("null"));
    w.item.setController(player.get());
    spinUntil([&] { return player->core() && player->core()->renderContexts.load() > 0; });
    return player;
}

// Loads the clip and returns the seconds until the item drew a new frame.
double timeToFirstFrame(VideoWindow &w, MpvController &player)
{
    // Read before the load, so frames drawn earlier do not count: with 120 drawn so far, the 121st
    // ends the wait.
    const quint64 before = w.item.renderedFrameCount();
    QElapsedTimer t;
    t.start();
    player.open(QUrl::fromLocalFile(clipPath()));
    // A clip that draws nothing within 10 s gives -1, which the callers turn into a skipped
    // benchmark.
    if (!spinUntil([&] { return w.item.renderedFrameCount() > before; }))
        return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_FirstFrameNewPlayer(benchmark::State &state)
{
    VideoWindow w;
    for (auto _ : state) {
        auto player = attachedPlayer(w);
        const double s = timeToFirstFrame(w, *player);
        if (s < 0) {
            state.SkipWithError("no frame");
            break;
        }
        // Manual time holds only the stretch from load to frame; creating, attaching and
        // destroying the player stay outside it.
        state.SetIterationTime(s);
        // The item lets go of the controller before it is destroyed, then the loop runs briefly so
        // that pending teardown events do not fall into the next iteration.
        w.item.setController(nullptr);
        player.reset();
        runEventLoopFor(50);
    }
}
BENCHMARK(BM_FirstFrameNewPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One player serves all iterations, so only the first load meets it fresh; the later ones replace
// a clip that is already open.
void BM_FirstFrameSamePlayer(benchmark::State &state)
{
    VideoWindow w;
    auto player = attachedPlayer(w);
    for (auto _ : state) {
        const double s = timeToFirstFrame(w, *player);
        if (s < 0) {
            state.SkipWithError("no frame");
            break;
        }
        state.SetIterationTime(s);
        runEventLoopFor(50);
    }
}
BENCHMARK(BM_FirstFrameSamePlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// CPU milliseconds and window frames per wall second while the event loop runs for 2 s.
void measureCpu(benchmark::State &state, QQuickWindow &window)
{
    double cpu = 0;
    int frames = 0;
    const auto counter = QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    for (auto _ : state) {
        // Both figures start afresh in each iteration, so the counters at the end describe the
        // last 2 s stretch, not a mean over all iterations.
        frames = 0;
        const double start = processCpuSeconds();
        runEventLoopFor(2000);
        cpu = processCpuSeconds() - start;
        state.SetIterationTime(2.0);
    }
    QObject::disconnect(counter);
    // Divided by the 2 s of the stretch: 0.03 s of processor time gives 15 ms per second, and 120
    // swaps give 60 frames per second.
    state.counters["cpu_ms_per_s"] = cpu * 1000.0 / 2.0;
    state.counters["frames_per_s"] = frames / 2.0;
}

void BM_IdleNoFile(benchmark::State &state)
{
    VideoWindow w;
    auto player = attachedPlayer(w);
    // Lets the work of starting up die down before the measurement.
    runEventLoopFor(500);
    measureCpu(state, w.window);
}
BENCHMARK(BM_IdleNoFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PausedVideoItem(benchmark::State &state)
{
    VideoWindow w;
    auto player = attachedPlayer(w);
    player->open(QUrl::fromLocalFile(clipPath()));
    // A position past 1 s shows that playback is really running, so the pause acts on a playing
    // clip and not on one still loading.
    spinUntil([&] { return player->position() > 1.0; });
    player->pause();
    spinUntil([&] { return player->isPaused(); });
    runEventLoopFor(500);
    measureCpu(state, w.window);
}
BENCHMARK(BM_PausedVideoItem)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PausedFallbackPlayer(benchmark::State &state)
{
    // The whole view: stream address from a stand-in yt-dlp, served over HTTP from 127.0.0.1.
    RangeFileServer server(clipPath(), QStringLiteral("/clip.mp4"));
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("yt-dlp"));
    {
        // The block closes the file before the program is run; a script still open for writing can
        // be refused by the system or be incomplete.
        QFile script(program);
        script.open(QIODevice::WriteOnly);
        // Prints a single format whose address is the local server's clip, so resolving the stream
        // needs no outside network.
        script.write(QStringLiteral("#!/bin/sh\necho '{\"formats\": [{\"url\": \"%1\", \"vcodec\": \"avc1\", "
                                    "\"acodec\": \"mp4a\", \"tbr\": 300}]}'\n")
                         .arg(server.url(QStringLiteral("/clip.mp4")).toString())
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    sl.reset();
    // Registered before the view is created, so the resolver is in place when the player asks for
    // a stream. The path is captured by value.
    sl.registerFactory<StreamResolver>([program] { return std::make_shared<YtDlpStreamResolver>(program); });

    QQmlEngine engine;
    registerQmlModules(engine);
    QQuickWindow window;
    window.resize(640, 360);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Zenvaro.Media\n"
                      "YoutubeEmbedBlockedFallback { videoId: \"aqz-KE-bpKQ\" }",
                      QUrl("qrc:/bench.qml"));
    std::unique_ptr<QObject> root(component.create());
    auto *view = qobject_cast<QQuickItem *>(root.get());
    if (!view) {
        state.SkipWithError("view not created");
        return;
    }
    // Sets only the visual parent; `root` still owns the view.
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(640, 360));
    auto *bloc = view->findChild<YoutubeFallbackBloc *>();
    bloc->player()->setMpvProperty("ao", QStringLiteral("null"));
    window.show();
    if (!spinUntil([&] { return !bloc->loading() && bloc->player()->position() > 1.0; })) {
        state.SkipWithError("not playing");
        return;
    }
    bloc->player()->pause();
    runEventLoopFor(3500); // the controls have hidden
    measureCpu(state, window);
    // The view goes while the locator still holds its registrations, and before the window and the
    // engine, which are destroyed at the end of the function.
    root.reset();
    sl.reset();
}
BENCHMARK(BM_PausedFallbackPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Runs before the benchmarks create their first player. app.exec() is never called; the
    // benchmarks turn the event loop themselves.
    initialiseMediaEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
