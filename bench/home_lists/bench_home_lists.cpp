// "All Courses" with 500 courses: the time to build the page, and the frame times while the list
// is flicked. The real window, router and image cache against the stand-in in this process, which
// serves every thumbnail (each course its own address, so each row fetches its picture once).
// Budget: the 95th percentile of the warmed frame times at most 16 ms; the program prints the
// figures and exits with 2 when one is over. How frames are counted: list_flick.h.
#include "core/navigation/router.h"
#include "features/home/data/models/course.model.h"
#include "list_flick.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <vector>

namespace {

using namespace zen::bench;

constexpr int CourseCount = 500;
constexpr double FrameBudgetMs = 16.0;

struct Bench {
    TimedApplication *app = nullptr;
    ClientWindow *client = nullptr;
    QVariant courses;
} g;

QQuickItem *find(const QString &name)
{
    return g.client->find(name);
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

bool settled()
{
    return g.client->settled();
}

// The push of "All Courses" up to the first swapped frame that holds its rows; -1 when it never
// showed them. 'settledMs' gets the time until the page's transition has ended.
double buildOnce(double &settledMs)
{
    bool shown = false, swapped = false;
    const auto conn = QObject::connect(g.client->window(), &QQuickWindow::frameSwapped, g.client->window(), [&] {
        if (shown)
            swapped = true;
    });
    const auto start = SteadyClock::now();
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
    g.client->closePages();
    waitFor([] { return !find(QStringLiteral("allCoursesList")); });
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

// Flings the list 60 rows down and back at the given speed (px/s), twice, keeping it moving, and
// records every frame while it moves.
void BM_FlickAllCourses(benchmark::State &state)
{
    const double velocity = double(state.range(0));
    zen::router().push(QStringLiteral("all-trending-courses"), {}, g.courses);
    QQuickItem *list = nullptr;
    if (!waitFor([&] {
            return (list = find(QStringLiteral("allCoursesList"))) && settled() && find(QStringLiteral("courseItem0"));
        })) {
        state.SkipWithError("no list");
        return;
    }
    const double span = find(QStringLiteral("courseItem0"))->height() * 60;
    FlickFigures figures;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        figures = flickList(*g.app, *g.client->window(), *list, velocity, span, 2);
        state.SetIterationTime(msSince(start) / 1000.0);
    }
    g.client->closePages();
    if (reportFlick(state, figures))
        g_frameP95.push_back(percentile(figures.frames, 0.95));
}

BENCHMARK(BM_BuildAllCourses)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
// 2500 px/s is the desktop's largest flick; 8000 px/s a hard fling of a touch screen.
BENCHMARK(BM_FlickAllCourses)->Arg(2500)->Arg(8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    prepareProcess();
    TimedApplication app(argc, argv);
    g.app = &app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        ClientWindow client;
        if (!client.open({}))
            return 1;
        g.client = &client;
        g.courses = QVariant::fromValue(seededCourses(client.server().baseUrl()));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g.client = nullptr;
    }
    if (g_frameP95.empty())
        return 0;
    const double worst = *std::max_element(g_frameP95.begin(), g_frameP95.end());
    std::cout << "95th percentile of the frame times while flicking: " << worst << " ms (budget " << FrameBudgetMs
              << " ms) " << (worst <= FrameBudgetMs ? "OK" : "OVER BUDGET") << '\n';
    return worst <= FrameBudgetMs ? 0 : 2;
}
