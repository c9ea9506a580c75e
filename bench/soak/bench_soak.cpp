// The dashboard left running with its carousels at ten times their speed: the process's resident
// memory is sampled at a fixed wall-clock rhythm and a least-squares line fitted through the samples
// after the warm-up; its slope per wall-clock hour must stay under 1 MiB (the program exits with 2
// above it). The carousels' speed comes from the clock: every timer of the client runs on the
// `Clock` of the locator, here one that runs ten times faster than the wall clock, so the
// auto-play intervals and the moves are a tenth of their length (the rank carousel turns every
// 300 ms, the mantra one every second).
//
//   bench_soak                 30 minutes, a sample every 5 s, the first 5 minutes not fitted
//   bench_soak --short         90 s, a sample every second, the first 20 s not fitted: checks that
//                              the soak runs and reports, its slope means little
//   --collect-garbage          a full collection of the QML engine's heap before each sample
//   --speed=N                  the clock N times faster than the wall clock instead of ten
//   --still                    the carousels do not turn (what the dashboard costs standing still)
//   --minutes=N --warmup-minutes=N --sample-seconds=N --csv=FILE (seconds,rss_kib,malloc_kib per line)
//
// It measures memory, not time: run it unpinned under nice. Meant for the basic render loop on
// Xvfb's software GL, like the other window benchmarks.
#include "core/clock/clock.h"
#include "features/home/presentation/widgets/carousel/carousel_driver.h"
#include "list_flick.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace zen::bench;

constexpr double SlopeBudgetMiBPerHour = 1.0;

// Steady time sped up: every reading and every alarm of the client runs `factor` times faster than
// the wall clock.
class FastClock : public zen::Clock {
public:
    explicit FastClock(int factor) : m_factor(factor) { m_origin.start(); }

    qint64 nowMs() const override { return m_origin.elapsed() * m_factor; }

    std::unique_ptr<Alarm> makeAlarm(std::function<void()> wake) override
    {
        return std::make_unique<FastAlarm>(this, std::move(wake));
    }

private:
    class FastAlarm : public Alarm {
    public:
        FastAlarm(const FastClock *clock, std::function<void()> wake) : m_clock(clock), m_wake(std::move(wake))
        {
            m_timer.setSingleShot(true);
            m_timer.setTimerType(Qt::PreciseTimer);
            QObject::connect(&m_timer, &QTimer::timeout, [this] { m_wake(); });
        }
        void arm(qint64 dueMs) override
        {
            const qint64 left = std::max<qint64>(0, dueMs - m_clock->nowMs());
            // Rounded up, so that the wake never comes before its due time on the fast scale.
            m_timer.start(int((left + m_clock->m_factor - 1) / m_clock->m_factor));
        }
        void disarm() override { m_timer.stop(); }
        bool isArmed() const override { return m_timer.isActive(); }

    private:
        const FastClock *m_clock;
        std::function<void()> m_wake;
        QTimer m_timer;
    };

    QElapsedTimer m_origin;
    int m_factor;
};

// The resident set of this process in KiB.
double residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// What malloc has handed out and not yet taken back, in KiB (every arena and the mapped blocks).
double heapInUseKiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1024.0;
}

// Least-squares slope of y over x.
double slope(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    if (x.size() < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

bool option(const char *arg, const char *name, double &value)
{
    const size_t len = std::strlen(name);
    if (std::strncmp(arg, name, len) != 0 || arg[len] != '=')
        return false;
    value = std::atof(arg + len + 1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    double minutes = 30, warmupMinutes = 5, sampleSeconds = 5, speed = 10;
    std::string csvPath;
    bool collectGarbage = false, still = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            minutes = 1.5;
            warmupMinutes = 20.0 / 60.0;
            sampleSeconds = 1;
        } else if (std::strcmp(argv[i], "--collect-garbage") == 0) {
            collectGarbage = true;
        } else if (std::strcmp(argv[i], "--still") == 0) {
            still = true;
        } else if (std::strncmp(argv[i], "--csv=", 6) == 0) {
            csvPath = argv[i] + 6;
        } else if (!option(argv[i], "--minutes", minutes) && !option(argv[i], "--warmup-minutes", warmupMinutes) &&
                   !option(argv[i], "--sample-seconds", sampleSeconds) && !option(argv[i], "--speed", speed)) {
            std::cerr << "usage: bench_soak [--short] [--minutes=N] [--warmup-minutes=N] [--sample-seconds=N] "
                         "[--csv=FILE] [--collect-garbage] [--still] [--speed=N]\n";
            return 1;
        }
    }
    if (minutes <= warmupMinutes || sampleSeconds <= 0) {
        std::cerr << "the soak must last longer than its warm-up\n";
        return 1;
    }

    prepareProcess();
    int qtArgc = 1;
    TimedApplication app(qtArgc, argv);
    ClientWindow client;
    ClientWindow::Options options;
    options.signedInUser = QStringLiteral("1001");
    options.clock = std::make_shared<FastClock>(std::max(1, int(speed)));
    if (!client.open(options))
        return 1;

    // Every carousel of the dashboard (the top slider and the four sections with Asha's seed), once
    // the dashboard's reply has filled them, to count the pages they turn.
    const auto filled = [&] {
        const auto all = client.window()->findChildren<zen::home::CarouselDriver *>();
        return std::count_if(all.begin(), all.end(), [](auto *d) { return d->count() > 1; });
    };
    if (!waitFor([&] { return filled() >= 5; }, 30000))
        std::cerr << "not every carousel was filled: " << filled() << '\n';
    const auto drivers = client.window()->findChildren<zen::home::CarouselDriver *>();
    long turns = 0;
    if (still)
        for (auto *driver : drivers)
            driver->setAutoPlay(false);
    for (auto *driver : drivers)
        QObject::connect(driver, &zen::home::CarouselDriver::currentIndexChanged, [&turns] { ++turns; });

    std::vector<double> seconds, kib, heap, fitSeconds, fitKib, fitHeap;
    long requests = 0;
    QElapsedTimer wall;
    wall.start();
    const auto sample = [&] {
        // The stand-in shares the process and records every request it answers; that record is
        // the stand-in's, not the client's, so it is emptied at each sample (and counted).
        requests += long(client.server().requests().size());
        client.server().clearRequests();
        if (collectGarbage)
            client.engine()->collectGarbage();
        const double s = double(wall.elapsed()) / 1000.0;
        const double r = residentKiB();
        const double h = heapInUseKiB();
        seconds.push_back(s);
        kib.push_back(r);
        heap.push_back(h);
        if (s >= warmupMinutes * 60) {
            fitSeconds.push_back(s);
            fitKib.push_back(r);
            fitHeap.push_back(h);
        }
    };
    sample();
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, sample);
    sampler.start(int(sampleSeconds * 1000));
    const qint64 endMs = qint64(minutes * 60000);
    long lastReport = 0;
    waitFor(
        [&] {
            const long minute = long(wall.elapsed() / 60000);
            if (minute > lastReport) {
                lastReport = minute;
                std::fprintf(stderr,
                             "%ld min: %.0f KiB resident, %.0f KiB malloc in use, %ld pages turned, %ld requests\n",
                             minute, residentKiB(), heapInUseKiB(), turns, requests);
            }
            return wall.elapsed() >= endMs;
        },
        std::numeric_limits<int>::max());
    sampler.stop();
    sample();

    if (!csvPath.empty()) {
        std::ofstream csv(csvPath);
        csv << "seconds,rss_kib,malloc_kib\n";
        for (size_t i = 0; i < seconds.size(); ++i)
            csv << seconds[i] << ',' << kib[i] << ',' << heap[i] << '\n';
    }
    const double mibPerHour = slope(fitSeconds, fitKib) * 3600.0 / 1024.0;
    const double allMibPerHour = slope(seconds, kib) * 3600.0 / 1024.0;
    const double heapMibPerHour = slope(fitSeconds, fitHeap) * 3600.0 / 1024.0;
    std::printf("carousels: %zu, pages turned: %ld (%.1f per wall-clock second)\n", drivers.size(), turns,
                double(turns) * 1000.0 / double(wall.elapsed()));
    std::printf("requests the stand-in answered: %ld\n", requests);
    std::printf("resident: %.1f MiB at start, %.1f MiB after the warm-up, %.1f MiB at the end (%zu samples)\n",
                kib.front() / 1024.0, fitKib.empty() ? 0.0 : fitKib.front() / 1024.0, kib.back() / 1024.0, kib.size());
    std::printf("slope after the warm-up (%.1f min): %.3f MiB per hour (budget %.1f); whole run: %.3f MiB per hour\n",
                warmupMinutes, mibPerHour, SlopeBudgetMiBPerHour, allMibPerHour);
    std::printf("malloc in use: %.1f MiB after the warm-up, %.1f MiB at the end, slope %.3f MiB per hour\n",
                fitHeap.empty() ? 0.0 : fitHeap.front() / 1024.0, heap.back() / 1024.0, heapMibPerHour);
    if (turns == 0 && !still) {
        std::cout << "the carousels did not turn\n";
        return 1;
    }
    const bool ok = mibPerHour < SlopeBudgetMiBPerHour;
    std::cout << (ok ? "OK" : "OVER BUDGET") << '\n';
    return ok ? 0 : 2;
}
