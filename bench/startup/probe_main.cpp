// The client as the start-up benchmark runs it: the real start-up, printing "first-frame" once the
// window has shown what the run waits for, then leaving 300 ms later.
//   ZEN_PROBE=dashboard       wait for the signed-in dashboard with its data: the loading layer
//                             gone, the reply shown and the first slide's picture drawn;
//                             otherwise the first frame of the first route.
//   ZEN_PROBE_SEED_USER=JSON  only store JSON as the cached student in the preferences and leave
//                             (the benchmark's untimed preparation of a signed-in start).
#include "core/prefs/preferences_store.h"
#include "startup.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>

namespace {

void announce()
{
    std::puts("first-frame");
    std::fflush(stdout);
}

void leaveSoon()
{
    QTimer::singleShot(300, qApp, &QCoreApplication::quit);
}

void report()
{
    announce();
    leaveSoon();
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

bool shown(QQuickWindow *window, const QString &name)
{
    QQuickItem *item = findItem(window->contentItem(), name);
    return item && item->isVisible();
}

// Every network picture in the item is on screen (at least one; Image.Ready is 1).
bool picturesReady(QQuickItem *item)
{
    int ready = 0;
    int pending = 0;
    const auto walk = [&](auto &&self, QQuickItem *i) -> void {
        if (i->objectName() == QLatin1String("networkImage"))
            (i->property("status").toInt() == 1 ? ready : pending) += 1;
        for (QQuickItem *child : i->childItems())
            self(self, child);
    };
    walk(walk, item);
    return ready > 0 && pending == 0;
}

bool dashboardShown(QQuickWindow *window)
{
    if (!shown(window, QStringLiteral("homeDashboardPage")) || shown(window, QStringLiteral("homeLoading")))
        return false;
    QQuickItem *slide = findItem(window->contentItem(), QStringLiteral("upperSlide0"));
    return slide && picturesReady(slide);
}

// From the frame whose scene was synchronised with the dashboard on show: afterAnimating runs on
// the GUI thread just before each synchronisation, and the render thread swaps that frame after its
// own afterSynchronizing. Both are watched on the render thread: frameSwapped, queued to the GUI
// thread, may come from a frame of the render thread's own animations (the loading indicator's)
// that was drawn before the synchronisation, long before the dashboard's frame is on screen.
void reportWhenDashboardShows(QQuickWindow *window)
{
    auto seen = std::make_shared<std::atomic<bool>>(false);
    auto synced = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, seen] {
        if (!*seen && dashboardShown(window))
            *seen = true;
    });
    // The GUI thread waits while the render thread synchronises.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [seen, synced] {
            if (*seen)
                *synced = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [synced, done] {
            if (*synced && !done->exchange(true)) {
                // Said at once: the GUI thread may be busy with what follows the frame.
                announce();
                QMetaObject::invokeMethod(qApp, leaveSoon, Qt::QueuedConnection);
            }
        },
        Qt::DirectConnection);
    window->update();
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray seed = qgetenv("ZEN_PROBE_SEED_USER");
    if (!seed.isEmpty()) {
        QCoreApplication app(argc, argv);
        zen::SettingsPreferencesStore store;
        return store.open() && store.setString(QStringLiteral("CACHED_USER"), QString::fromUtf8(seed)) ? 0 : 1;
    }
    const bool dashboard = qgetenv("ZEN_PROBE") == "dashboard";
    zen::StartupOptions options;
    options.onFirstFrame = [dashboard](QQuickWindow *window) {
        if (dashboard)
            reportWhenDashboardShows(window);
        else
            report();
    };
    return zen::runApplication(argc, argv, options);
}
