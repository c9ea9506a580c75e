// Every list screen with 1,000 rows: the frame times while the list is flung towards its end and
// back (60 rows each way, twice, after one untimed pass that creates the rows and fetches their
// pictures), for Asha (1001) signed in. The stand-in's lists are grown to 1,000 rows when it starts,
// from the rows of its own seed (each copy with its own id and title), so every screen reads them
// through its real request, holder and delegates. Budget: the median and the 95th percentile of
// the frame times at most 16 ms; the program prints a table and exits with 2 when one is over.
// How frames are counted: list_flick.h.
#include "core/navigation/router.h"
#include "features/home/data/models/course.model.h"
#include "list_flick.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zen::bench;
using devserver::Json;

constexpr int RowCount = 1000;
constexpr double FrameBudgetMs = 16.0;

// Grows the rows of `list` that `keep` selects to `count` by copying them in turn; each copy gets
// its own id (every key of `idKeys` that the row has) and a numbered title (`titleKeys`).
void grow(Json &list, int count, const std::vector<std::string> &idKeys, const std::vector<std::string> &titleKeys,
          const std::function<bool(const Json &)> &keep = {})
{
    std::vector<Json> rows;
    for (const Json &row : list)
        if (!keep || keep(row))
            rows.push_back(row);
    if (rows.empty())
        return;
    for (int n = int(rows.size()); n < count; ++n) {
        Json copy = rows[size_t(n) % rows.size()];
        for (const auto &key : idKeys)
            if (copy.contains(key))
                copy[key] = copy[key].is_number() ? Json(900000 + n) : Json(std::to_string(900000 + n));
        for (const auto &key : titleKeys)
            if (copy.contains(key) && copy[key].is_string())
                copy[key] = copy[key].get<std::string>() + " " + std::to_string(n + 1);
        list.push_back(std::move(copy));
    }
}

bool field(const Json &row, const char *key, const char *value)
{
    return row.contains(key) && row[key].is_string() && row[key].get<std::string>() == value;
}

struct Screen {
    const char *name;  // the benchmark's name
    const char *route; // pushed over the dashboard
    zen::QueryValues query;
    const char *list;                      // the ListView's objectName
    std::function<void(Json &state)> seed; // none: the rows come as the route's extra
};

// All Courses takes its courses as the route's extra: the dashboard's list of rank achievers grown
// the same way.
QVariant courseExtra(devserver::DevServer &server)
{
    Json courses = server.state()["dashboard"]["1001"]["rank_achievers"];
    grow(courses, RowCount, {"id"}, {"title"});
    const std::string base = server.baseUrl().toString().toStdString();
    QList<zen::home::Course> out;
    for (Json &c : courses) {
        std::string text = c.dump();
        for (size_t at; (at = text.find("{{base}}")) != std::string::npos;)
            text.replace(at, 8, base);
        out << zen::home::Course::fromJson(zen::Json::parse(text));
    }
    return QVariant::fromValue(out);
}

const std::vector<Screen> &screens()
{
    static const std::vector<Screen> table = {
        {"series",
         "series-content",
         {{"title", "SSC"}, {"id", "1"}},
         "seriesList",
         [](Json &s) {
             grow(s["test_series"]["series"], RowCount, {"id"}, {"title"},
                  [](const Json &r) { return field(r, "cat_id", "1") && field(r, "kind", "combo"); });
         }},
        {"courses",
         "classroom-course",
         {{"title", "Banking"}, {"id", "11"}},
         "classSeriesList",
         [](Json &s) {
             grow(s["classroom"]["series"], RowCount, {"id"}, {"title"},
                  [](const Json &r) { return field(r, "cat_id", "11") && field(r, "_kind", "combo"); });
         }},
        {"all_courses", "all-trending-courses", {}, "allCoursesList", {}},
        {"videos",
         "view-content",
         {{"title", "Place value"}, {"seriesId", "201"}, {"groupId", ""}, {"unitId", ""}, {"topicId", ""}},
         "viewContentList",
         [](Json &s) {
             grow(s["classroom"]["content"]["201"][0]["units"][0]["topics"][0]["videos"], RowCount, {"id"},
                  {"video_title"});
         }},
        {"notifications",
         "notification",
         {},
         "notificationList",
         [](Json &s) { grow(s["info"]["notifications"]["1001"], RowCount, {"id"}, {"title"}); }},
        {"transactions",
         "my-transaction",
         {},
         "myTransactionList",
         [](Json &s) {
             grow(s["info"]["orders"]["1001"], RowCount, {"orderid", "transaction_id"}, {"name"});
         }},
        {"downloads",
         "free-download-content",
         {{"title", "Banking"}, {"id", "1"}},
         "freeDownloadContentList",
         [](Json &s) { grow(s["downloads"]["documents"]["1"], RowCount, {"id"}, {"name"}); }},
        {"alerts",
         "new-download-content",
         {{"id", "11"}, {"title", "Banking Jobs"}, {"type", "job"}},
         "alertList",
         [](Json &s) { grow(s["alerts"]["alerts"]["job"]["11"], RowCount, {"id"}, {"name"}); }},
    };
    return table;
}

struct Row {
    std::string screen;
    double velocity = 0;
    FlickFigures figures;
};

struct Bench {
    TimedApplication *app = nullptr;
    ClientWindow *client = nullptr;
    QVariant courses;
    std::vector<Row> rows;
} g;

void BM_FlickList(benchmark::State &state, const Screen *screen)
{
    const double velocity = double(state.range(0));
    zen::QueryValues query = screen->query;
    if (QString(screen->route) == QLatin1String("view-content")) {
        // The tree ids of the grown topic.
        const Json &group = g.client->server().state()["classroom"]["content"]["201"][0];
        const auto id = [](const Json &j) { return QString::fromStdString(j["id"].get<std::string>()); };
        for (auto &[key, value] : query) {
            if (key == QLatin1String("groupId"))
                value = id(group);
            else if (key == QLatin1String("unitId"))
                value = id(group["units"][0]);
            else if (key == QLatin1String("topicId"))
                value = id(group["units"][0]["topics"][0]);
        }
    }
    const QVariant extra = QString(screen->route) == QLatin1String("all-trending-courses") ? g.courses : QVariant();
    zen::router().push(QString::fromLatin1(screen->route), query, extra);
    QQuickItem *list = nullptr;
    if (!waitFor([&] {
            list = g.client->find(QString::fromLatin1(screen->list));
            return list && g.client->settled() && list->property("count").toInt() >= RowCount &&
                   list->property("contentHeight").toDouble() > 0;
        })) {
        state.SkipWithError("the list did not show 1,000 rows");
        g.client->closePages();
        return;
    }
    // 60 rows of the list's own height each way.
    const double span = 60 * list->property("contentHeight").toDouble() / list->property("count").toDouble();
    FlickFigures figures;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        figures = flickList(*g.app, *g.client->window(), *list, velocity, span, 2);
        state.SetIterationTime(msSince(start) / 1000.0);
    }
    g.client->closePages();
    if (reportFlick(state, figures))
        g.rows.push_back({screen->name, velocity, figures});
}

} // namespace

int main(int argc, char **argv)
{
    prepareProcess();
    TimedApplication app(argc, argv);
    g.app = &app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Screen &screen : screens())
        benchmark::RegisterBenchmark((std::string("BM_FlickList/") + screen.name).c_str(), BM_FlickList, &screen)
            ->Arg(2500)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    bool over = false;
    {
        ClientWindow client;
        ClientWindow::Options options;
        options.signedInUser = QStringLiteral("1001");
        options.seed = [](devserver::DevServer &server) {
            for (const Screen &screen : screens())
                if (screen.seed)
                    screen.seed(server.state());
        };
        if (!client.open(options))
            return 1;
        g.client = &client;
        g.courses = courseExtra(client.server());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g.client = nullptr;
    }
    std::printf("\n%-14s %6s %7s %9s %9s %9s %9s %9s\n", "screen", "px/s", "frames", "median", "p95", "max", "cpu_med",
                "cpu_p95");
    for (const Row &r : g.rows) {
        const auto &f = r.figures;
        const double median = percentile(f.frames, 0.5), p95 = percentile(f.frames, 0.95);
        over = over || median > FrameBudgetMs || p95 > FrameBudgetMs;
        std::printf("%-14s %6.0f %7zu %9.2f %9.2f %9.2f %9.2f %9.2f%s\n", r.screen.c_str(), r.velocity, f.frames.size(),
                    median, p95, percentile(f.frames, 1.0), percentile(f.guiCpu, 0.5), percentile(f.guiCpu, 0.95),
                    median > FrameBudgetMs || p95 > FrameBudgetMs ? "  OVER" : "");
    }
    std::cout << "budget: median and 95th percentile at most " << FrameBudgetMs
              << " ms: " << (over ? "OVER BUDGET" : "OK") << '\n';
    return over ? 2 : 0;
}
