// Cold start of the client (its first route) against a bare Qt Quick Material window with the
// embedded browser initialised and one profile, run alternately in one benchmark. Each run is a
// fresh process with fresh HOME/XDG folders; both programs leave 300 ms after their first frame.
// Reports the median time to the first frame and the median time from start to exit, with their
// ratios, the peak resident memory of each, the CPU time each used (its own and that of the
// helper processes it waited for), and how many helper processes each had started by its first
// frame. Two cases: "cold_start:0" with an empty shader cache of the GL driver (on a software
// rasteriser every new shader is compiled on the first frame), and "cold_start:1" with the
// driver's cache warmed by one untimed run of each program (as on every start after the first).
// The two programs are found next to this one. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/release/bench/startup/bench_startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

constexpr int Rounds = 15;

struct Run {
    bool ok = false;
    double firstFrameMs = 0;
    double exitMs = 0;
    double cpuMs = 0;
    long peakRssKb = 0;
    int helpers = 0;
};

std::string programNextToThis(const char *name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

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

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Run runOnce(const std::string &program, const std::string &shaderCache)
{
    Run run;
    char home[] = "/tmp/zen-startup-XXXXXX";
    if (!mkdtemp(home))
        return run;
    const std::string h = home;
    // The driver makes its cache folder but not the folders above it.
    std::filesystem::create_directories(h + "/cache");
    int out[2];
    if (pipe(out) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("HOME", h.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (h + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
        // The reference starts the browser runtime, which refuses to run as root with its sandbox.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        setenv("MESA_SHADER_CACHE_DIR", (shaderCache.empty() ? h + "/cache/mesa" : shaderCache).c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, size_t(n));
        if (!run.ok && seen.find("first-frame") != std::string::npos) {
            run.firstFrameMs = msSince(start);
            run.helpers = descendants(pid);
            run.ok = true;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitMs = msSince(start);
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakRssKb = usage.ru_maxrss;
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    std::filesystem::remove_all(home);
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

struct Side {
    std::vector<double> firstFrame, exit, cpu;
    long peakRssKb = 0;
    int helpers = 0;

    void add(const Run &r)
    {
        firstFrame.push_back(r.firstFrameMs);
        exit.push_back(r.exitMs);
        cpu.push_back(r.cpuMs);
        peakRssKb = std::max(peakRssKb, r.peakRssKb);
        helpers = std::max(helpers, r.helpers);
    }
};

void BM_StartupSideBySide(benchmark::State &state)
{
    const std::string bareProgram = programNextToThis("zenvaro_bench_bare");
    const std::string clientProgram = programNextToThis("zenvaro_bench_client");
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
        runOnce(bareProgram, bareCache);
        runOnce(clientProgram, appCache);
    }
    Side bare, app;
    bool bareFirst = true;
    for (auto _ : state) {
        // Alternate the order so neither always runs on a warmer machine.
        Run a, b;
        if (bareFirst) {
            a = runOnce(bareProgram, bareCache);
            b = runOnce(clientProgram, appCache);
        } else {
            b = runOnce(clientProgram, appCache);
            a = runOnce(bareProgram, bareCache);
        }
        bareFirst = !bareFirst;
        if (!a.ok || !b.ok) {
            state.SkipWithError("a program did not show its first frame or failed (is there a display?)");
            return;
        }
        bare.add(a);
        app.add(b);
        state.SetIterationTime((a.firstFrameMs + b.firstFrameMs) / 1000.0);
    }
    state.counters["bare_ms"] = median(bare.firstFrame);
    state.counters["client_ms"] = median(app.firstFrame);
    state.counters["ratio"] = median(app.firstFrame) / median(bare.firstFrame);
    state.counters["bare_exit_ms"] = median(bare.exit);
    state.counters["client_exit_ms"] = median(app.exit);
    state.counters["exit_ratio"] = median(app.exit) / median(bare.exit);
    state.counters["bare_cpu_ms"] = median(bare.cpu);
    state.counters["client_cpu_ms"] = median(app.cpu);
    state.counters["bare_peak_rss_MiB"] = double(bare.peakRssKb) / 1024.0;
    state.counters["client_peak_rss_MiB"] = double(app.peakRssKb) / 1024.0;
    state.counters["bare_helper_processes"] = bare.helpers;
    state.counters["client_helper_processes"] = app.helpers;
    if (warmDriverCache)
        std::filesystem::remove_all(caches);
}

} // namespace

BENCHMARK(BM_StartupSideBySide)
    ->ArgName("cold_start")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(Rounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
