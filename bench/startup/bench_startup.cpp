// Cold start to the first frame: the client (its first route) against a bare Qt Quick Material
// window with the embedded browser initialised and one profile, run alternately in one benchmark.
// Each run is a fresh process with fresh HOME/XDG folders. Reports the median times, their ratio,
// the peak resident memory of each and how many helper processes each had started by its first
// frame. Two cases: "first_start" with an empty shader cache of the GL driver (on a software
// rasteriser every new shader is compiled on the first frame), and "cold_start" with the driver's
// cache warmed by one untimed run of each program (as on every start after the first). Needs a display: xvfb-run -a -s
// "-screen 0 1280x1024x24 +extension GLX" build/.../bench_startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double ms = 0;
    long peakRssKb = 0;
    int helpers = 0;
};

int parentOf(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    int ppid = -1;
    char state = 0;
    std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid);
    return ppid;
}

// Every process below `root`.
int descendants(int root)
{
    std::vector<std::pair<int, int>> all; // pid, parent
    if (DIR *dir = opendir("/proc")) {
        while (dirent *e = readdir(dir)) {
            const int pid = std::atoi(e->d_name);
            if (pid > 0)
                all.emplace_back(pid, parentOf(pid));
        }
        closedir(dir);
    }
    std::vector<int> found{root};
    for (size_t i = 0; i < found.size(); ++i)
        for (const auto &[pid, parent] : all)
            if (parent == found[i])
                found.push_back(pid);
    return int(found.size()) - 1;
}

Run runOnce(const char *program, const std::string &shaderCache)
{
    Run run;
    char home[] = "/tmp/zen-startup-XXXXXX";
    if (!mkdtemp(home))
        return run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string h = home;
        setenv("HOME", h.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (h + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
        // The reference starts the browser runtime, which refuses to run as root with its sandbox.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        setenv("MESA_SHADER_CACHE_DIR", (shaderCache.empty() ? h + "/cache/mesa" : shaderCache).c_str(), 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, size_t(n));
        if (!run.ok && seen.find("first-frame") != std::string::npos) {
            run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            run.helpers = descendants(pid);
            run.ok = true;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakRssKb = usage.ru_maxrss;
    std::filesystem::remove_all(home);
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupSideBySide(benchmark::State &state)
{
    const bool warmDriverCache = state.range(0) != 0;
    std::string bareCache, appCache;
    char caches[] = "/tmp/zen-shader-cache-XXXXXX";
    if (warmDriverCache) {
        if (!mkdtemp(caches)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        bareCache = std::string(caches) + "/bare";
        appCache = std::string(caches) + "/client";
        runOnce(ZEN_BENCH_BARE, bareCache);
        runOnce(ZEN_BENCH_CLIENT, appCache);
    }
    std::vector<double> bare, app;
    long bareRss = 0, appRss = 0;
    int bareHelpers = 0, appHelpers = 0;
    bool first = true;
    for (auto _ : state) {
        // Alternate the order so neither always runs on a warmer machine.
        Run a, b;
        if (first) {
            a = runOnce(ZEN_BENCH_BARE, bareCache);
            b = runOnce(ZEN_BENCH_CLIENT, appCache);
        } else {
            b = runOnce(ZEN_BENCH_CLIENT, appCache);
            a = runOnce(ZEN_BENCH_BARE, bareCache);
        }
        first = !first;
        if (!a.ok || !b.ok) {
            state.SkipWithError("a program did not show its first frame (is there a display?)");
            return;
        }
        bare.push_back(a.ms);
        app.push_back(b.ms);
        bareRss = std::max(bareRss, a.peakRssKb);
        appRss = std::max(appRss, b.peakRssKb);
        bareHelpers = std::max(bareHelpers, a.helpers);
        appHelpers = std::max(appHelpers, b.helpers);
        state.SetIterationTime((a.ms + b.ms) / 1000.0);
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["client_ms"] = median(app);
    state.counters["ratio"] = median(app) / median(bare);
    state.counters["bare_peak_rss_MiB"] = double(bareRss) / 1024.0;
    state.counters["client_peak_rss_MiB"] = double(appRss) / 1024.0;
    state.counters["bare_helper_processes"] = bareHelpers;
    state.counters["client_helper_processes"] = appHelpers;
    if (warmDriverCache)
        std::filesystem::remove_all(caches);
}

} // namespace

BENCHMARK(BM_StartupSideBySide)
    ->ArgName("cold_start")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
