// The client as the start-up benchmark runs it: the real start-up, printing "first-frame" once the
// window has shown the first route, then leaving.
#include "startup.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    zen::StartupOptions options;
    options.onFirstFrame = [](QQuickWindow *) {
        std::puts("first-frame");
        std::fflush(stdout);
        QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    };
    return zen::runApplication(argc, argv, options);
}
