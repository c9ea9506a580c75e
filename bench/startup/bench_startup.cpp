// Cold start of the client (its first route) against a bare Qt Quick Material window with the
// embedded browser initialised and one profile, run alternately in one benchmark. Each run is a
// fresh process with fresh HOME/XDG folders; both programs leave 300 ms after their first frame.
// Reports the median time to the first frame and the median time from start to exit, with their
// ratios, the peak resident memory of each, the CPU time each used (its own and that of the
// helper processes it waited for), and how many helper processes each had started by its first
// frame. Two cases: "cold_start:0" with an empty shader cache of the GL driver (on a software
// rasteriser every new shader is compiled on the first frame), and "cold_start:1" with the
// caches warmed by one untimed run of each program (as on every start after the first): the
// driver's shader cache and Qt's cache of linked shader programs (in the cache folder of HOME, which
// is otherwise fresh for every run), each side its own.
//
// A second benchmark starts the client signed in (a cached student) against the stand-in service,
// its own process on loopback, up to the first frame of the dashboard with its data, alternately
// with the client's start to the login screen against the same service; it reports both medians
// and their ratio, the CPU time of each start, in the same two cases.
//
// The programs are found next to this one (the stand-in in the build's devserver folder). Needs a
// display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/release/bench/startup/bench_startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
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

using Environment = std::vector<std::pair<std::string, std::string>>;

// Qt keeps the shader programs it linked in folders named so under the cache folder.
bool isProgramCache(const std::filesystem::path &folder)
{
    return folder.filename().string().starts_with("qtshadercache");
}

// Copies Qt's program caches found under `cacheHome` to the same places under `kept`.
void keepProgramCaches(const std::filesystem::path &cacheHome, const std::filesystem::path &kept)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(cacheHome, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (!it->is_directory() || !isProgramCache(it->path()))
            continue;
        const fs::path target = kept / fs::relative(it->path(), cacheHome);
        fs::create_directories(target, error);
        fs::copy(it->path(), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        it.disable_recursion_pending();
    }
}

// `caches` (empty: none) is the folder of caches that the runs of one side share: the driver's
// shader cache and a copy of Qt's program caches, put into the fresh HOME before the run and taken
// back after it.
Run runOnce(const std::string &program, const std::string &caches, const Environment &extra = {},
            const std::string &prepare = {})
{
    Run run;
    char home[] = "/tmp/zen-startup-XXXXXX";
    if (!mkdtemp(home))
        return run;
    const std::string h = home;
    // The driver makes its cache folder but not the folders above it.
    std::filesystem::create_directories(h + "/cache");
    if (!caches.empty())
        std::filesystem::create_directories(caches);
    const std::string keptPrograms = caches.empty() ? std::string() : caches + "/qt";
    if (!keptPrograms.empty() && std::filesystem::exists(keptPrograms))
        std::filesystem::copy(keptPrograms, h + "/cache", std::filesystem::copy_options::recursive);
    const auto setHome = [&h] {
        setenv("HOME", h.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (h + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
    };
    // Untimed: the program prepares the fresh HOME (a cached student) and leaves.
    if (!prepare.empty()) {
        const pid_t seeder = fork();
        if (seeder == 0) {
            setHome();
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("ZEN_PROBE_SEED_USER", prepare.c_str(), 1);
            execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int seeded = 0;
        waitpid(seeder, &seeded, 0);
        if (!WIFEXITED(seeded) || WEXITSTATUS(seeded) != 0) {
            std::filesystem::remove_all(h);
            return run;
        }
    }
    int out[2];
    if (pipe(out) != 0) {
        std::filesystem::remove_all(h);
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setHome();
        for (const auto &[name, value] : extra)
            setenv(name.c_str(), value.c_str(), 1);
        // The reference starts the browser runtime, which refuses to run as root with its sandbox.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        setenv("MESA_SHADER_CACHE_DIR", (caches.empty() ? h + "/cache/mesa" : caches + "/mesa").c_str(), 1);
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
    if (!keptPrograms.empty())
        keepProgramCaches(h + "/cache", keptPrograms);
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
    const bool warmCaches = state.range(0) != 0;
    std::string bareCache, appCache;
    char caches[] = "/tmp/zen-shader-cache-XXXXXX";
    if (warmCaches) {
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
    if (warmCaches)
        std::filesystem::remove_all(caches);
}

// The stand-in service in its own process on a free loopback port; stopped with the object.
class StandIn {
public:
    StandIn()
    {
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../../devserver/zenvaro-devserver")
                .lexically_normal()
                .string();
        char log[] = "/tmp/zen-stand-in-XXXXXX";
        const int fd = mkstemp(log);
        if (fd < 0)
            return;
        m_log = log;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(program.c_str(), program.c_str(), "--port", "0", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fd);
        // It writes its address once it listens.
        const std::string prefix = "http://127.0.0.1:";
        for (int i = 0; i < 200 && m_url.empty(); ++i) {
            usleep(50 * 1000);
            std::ifstream in(m_log);
            const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto at = seen.find(prefix);
            if (at == std::string::npos)
                continue;
            auto end = at + prefix.size();
            while (end < seen.size() && std::isdigit(static_cast<unsigned char>(seen[end])))
                ++end;
            if (end < seen.size())
                m_url = seen.substr(at, end - at);
        }
    }
    ~StandIn()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (!m_log.empty())
            std::filesystem::remove(m_log);
    }
    const std::string &url() const { return m_url; }

private:
    pid_t m_pid = -1;
    std::string m_log;
    std::string m_url;
};

void BM_DashboardAgainstLogin(benchmark::State &state)
{
    const std::string clientProgram = programNextToThis("zenvaro_bench_client");
    const bool warmCaches = state.range(0) != 0;
    StandIn service;
    if (service.url().empty()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const Environment login{{"ZENVARO_SERVICE_HOST", service.url()}};
    const Environment dashboard{{"ZENVARO_SERVICE_HOST", service.url()}, {"ZEN_PROBE", "dashboard"}};
    // A seeded student of the stand-in.
    const std::string student = R"({"id":"1001","email":"student@example.com","name":"Asha Verma",)"
                                R"("phone":"9876543210","address":"","image":")" +
                                service.url() +
                                R"(/files/images/avatars/asha.png","city":"","state":"","otpIsVerified":"1"})";
    std::string loginCache, dashboardCache;
    char caches[] = "/tmp/zen-shader-cache-XXXXXX";
    if (warmCaches) {
        if (!mkdtemp(caches)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        loginCache = std::string(caches) + "/login";
        dashboardCache = std::string(caches) + "/dashboard";
        runOnce(clientProgram, loginCache, login);
        runOnce(clientProgram, dashboardCache, dashboard, student);
    }
    Side toLogin, toDashboard;
    bool loginFirst = true;
    for (auto _ : state) {
        Run a, b;
        if (loginFirst) {
            a = runOnce(clientProgram, loginCache, login);
            b = runOnce(clientProgram, dashboardCache, dashboard, student);
        } else {
            b = runOnce(clientProgram, dashboardCache, dashboard, student);
            a = runOnce(clientProgram, loginCache, login);
        }
        loginFirst = !loginFirst;
        if (!a.ok || !b.ok) {
            state.SkipWithError("a start did not reach its frame or failed (is there a display?)");
            return;
        }
        toLogin.add(a);
        toDashboard.add(b);
        state.SetIterationTime((a.firstFrameMs + b.firstFrameMs) / 1000.0);
    }
    state.counters["login_ms"] = median(toLogin.firstFrame);
    state.counters["dashboard_ms"] = median(toDashboard.firstFrame);
    state.counters["ratio"] = median(toDashboard.firstFrame) / median(toLogin.firstFrame);
    state.counters["login_cpu_ms"] = median(toLogin.cpu);
    state.counters["dashboard_cpu_ms"] = median(toDashboard.cpu);
    state.counters["login_peak_rss_MiB"] = double(toLogin.peakRssKb) / 1024.0;
    state.counters["dashboard_peak_rss_MiB"] = double(toDashboard.peakRssKb) / 1024.0;
    if (warmCaches)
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
BENCHMARK(BM_DashboardAgainstLogin)
    ->ArgName("cold_start")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(Rounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
