// Launches the game in a window on the current display (DISPLAY) and prints the figures a player
// feels: time from launch to the first frame on screen (the game reports its own first present),
// peak memory, threads, and processor time while the course rests. Any other program can be
// measured too (`--program`), without the first-frame figure. Linux only: it reads /proc.
//
//   window_measure [--screen WxH] [--settle S] [--rest S] [--runs N] [--program PATH] [--phases]
//                  [--verbose] [-- ARGS...]
//
// --phases also prints when the game passed each of its start-up marks (median ms after launch).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string program;  // empty: the game beside this tool
    bool isGame = true;
    std::string screen = "1600x720";
    double settleSeconds = 3;
    double restSeconds = 10;
    int runs = 1;
    bool verbose = false;  // pass the program's own error output through
    bool phases = false;   // print the game's start-up marks
    std::string shim;      // the first-present shim beside this tool
    std::vector<std::string> args;
};

struct Figures {
    double firstFrameMs = -1;
    double peakMiB = 0;
    int threads = 0;
    double cpuPercent = 0;                               // of one core, while resting
    double displayCpuPercent = -1;                       // the display server over the same time, when found
    std::vector<std::pair<std::string, double>> phases;  // the game's start-up marks, ms after launch
};

long long Ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::atoll(f.c_str());
        if (i == 15) {
            stime = std::atoll(f.c_str());
            break;
        }
    }
    return utime + stime;
}

long long StatusValue(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atoll(line.c_str() + key.size() + 1);
    return -1;
}

// The X server or compositor that draws the window: the first process named like one.
pid_t DisplayServer() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        std::ifstream in(entry.path() / "comm");
        std::string comm;
        std::getline(in, comm);
        if (comm == "Xvfb" || comm == "Xorg" || comm == "Xwayland") return std::atoi(name.c_str());
    }
    return -1;
}

std::string ShimBesideTool() {
    std::error_code ec;
    auto shim =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "libfirst_present_shim.so";
    return std::filesystem::exists(shim, ec) ? shim.string() : std::string();
}

std::string GameBesideTool() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // build/<preset>/Tools/WindowMeasure/window_measure -> build/<preset>/App/qarvel
    auto game = self.parent_path().parent_path().parent_path() / "App" / "qarvel";
    return game.string();
}

bool Measure(const Options& o, Figures& out) {
    std::vector<std::string> argv{o.program};
    if (o.isGame) {
        argv.insert(argv.end(), {"--screen", o.screen, "--report-timing"});
    }
    argv.insert(argv.end(), o.args.begin(), o.args.end());
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const auto launched = Clock::now();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        // Other programs get a preloaded shim that reports their first present the same way.
        if (!o.isGame && !o.shim.empty()) setenv("LD_PRELOAD", o.shim.c_str(), 1);
        if (!o.verbose) {
            // The program's complaints (a missing sound card, ...) would bury the figures.
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        }
        std::vector<char*> cargv;
        for (auto& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        std::perror("window_measure: exec");
        _exit(127);
    }
    close(pipeFds[1]);

    // The first present, as the game (or the shim) reports it on its standard output; the game's
    // start-up marks follow it up to "phases-end".
    {
        const long long launchedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(launched.time_since_epoch()).count();
        auto msAfterLaunch = [&](const char* number) {
            return static_cast<double>(std::atoll(number) - launchedNs) / 1e6;
        };
        std::string got;
        auto done = [&] {
            const auto present = got.find("first-present-ns ");
            if (present == std::string::npos) return false;
            if (!o.isGame) return got.find('\n', present) != std::string::npos;
            return got.find("phases-end\n") != std::string::npos;
        };
        const auto deadline = launched + std::chrono::seconds(20);
        while (Clock::now() < deadline && !done()) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[1024];
            ssize_t n = read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        auto at = got.find("first-present-ns ");
        if (at != std::string::npos) {
            out.firstFrameMs = msAfterLaunch(got.c_str() + at + 17);
        } else {
            std::fprintf(stderr, "window_measure: no first frame was reported\n");
        }
        std::istringstream lines(got);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string tag, name, ns;
            if (words >> tag >> name >> ns && tag == "phase-ns")
                out.phases.emplace_back(name, msAfterLaunch(ns.c_str()));
        }
    }
    // Keep draining its output so it never blocks on a full pipe.
    std::thread drain([fd = pipeFds[0]] {
        char buf[4096];
        while (read(fd, buf, sizeof buf) > 0) {
        }
    });

    auto sleepFor = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    sleepFor(o.settleSeconds);
    const long hz = sysconf(_SC_CLK_TCK);
    const pid_t display = DisplayServer();
    const long long t0 = Ticks(pid), d0 = display > 0 ? Ticks(display) : -1;
    const auto w0 = Clock::now();
    int threads = static_cast<int>(StatusValue(pid, "Threads"));
    for (double left = o.restSeconds; left > 0; left -= 0.5) {
        sleepFor(std::min(0.5, left));
        threads = std::max(threads, static_cast<int>(StatusValue(pid, "Threads")));
    }
    const long long t1 = Ticks(pid), d1 = display > 0 ? Ticks(display) : -1;
    const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
    const long long hwm = StatusValue(pid, "VmHWM");
    bool alive = t0 >= 0 && t1 >= 0;
    out.threads = threads;
    out.peakMiB = static_cast<double>(hwm) / 1024.0;
    out.cpuPercent = alive ? 100.0 * static_cast<double>(t1 - t0) / static_cast<double>(hz) / wall : -1;
    if (d0 >= 0 && d1 >= 0)
        out.displayCpuPercent = 100.0 * static_cast<double>(d1 - d0) / static_cast<double>(hz) / wall;

    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        sleepFor(0.1);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    drain.join();
    close(pipeFds[0]);
    if (!alive) std::fprintf(stderr, "window_measure: the program ended before the measurement\n");
    return alive;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--screen") {
            o.screen = next();
        } else if (a == "--settle") {
            o.settleSeconds = std::atof(next().c_str());
        } else if (a == "--rest") {
            o.restSeconds = std::atof(next().c_str());
        } else if (a == "--runs") {
            o.runs = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--phases") {
            o.phases = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--program") {
            o.program = next();
            o.isGame = false;
        } else if (a == "--") {
            for (++i; i < argc; ++i)
                o.args.emplace_back(argv[i]);
        } else {
            std::fprintf(
                stderr,
                "usage: window_measure [--screen WxH] [--settle S] [--rest S] [--runs N] "
                "[--program PATH] [--phases] [--verbose] [-- ARGS...]\n"
                "Without --program it runs the game beside it (default: --scene MainScene --course 1).\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "window_measure: no display (DISPLAY is unset); try xvfb-run\n");
        return 2;
    }
    if (o.program.empty()) o.program = GameBesideTool();
    o.shim = ShimBesideTool();
    if (o.isGame && o.args.empty()) {
        char dir[] = "/tmp/window_measure.XXXXXX";
        const char* data = mkdtemp(dir);
        o.args = {"--scene", "MainScene", "--course", "1"};
        if (data) o.args.insert(o.args.end(), {"--data-dir", data});
    }

    std::vector<double> first, peak, cpu, display;
    std::vector<std::pair<std::string, std::vector<double>>> phases;  // in the order first seen
    int threads = 0;
    for (int r = 0; r < o.runs; ++r) {
        Figures f;
        if (!Measure(o, f)) return 1;
        first.push_back(f.firstFrameMs);
        peak.push_back(f.peakMiB);
        cpu.push_back(f.cpuPercent);
        display.push_back(f.displayCpuPercent);
        threads = std::max(threads, f.threads);
        for (const auto& phase : f.phases) {
            auto it = std::find_if(phases.begin(), phases.end(),
                                   [&](const auto& p) { return p.first == phase.first; });
            if (it == phases.end()) it = phases.insert(phases.end(), {phase.first, {}});
            it->second.push_back(phase.second);
        }
    }
    std::printf("program              %s\n", o.program.c_str());
    if (o.isGame) std::printf("screen               %s\n", o.screen.c_str());
    std::printf("runs                 %d (medians)\n", o.runs);
    if (Median(first) >= 0) std::printf("first frame          %.0f ms after launch\n", Median(first));
    if (o.phases)
        for (const auto& [name, ms] : phases)
            std::printf("  %-18s %.1f ms after launch\n", name.c_str(), Median(ms));
    std::printf("peak memory          %.1f MiB\n", Median(peak));
    std::printf("threads              %d\n", threads);
    std::printf("cpu at rest          %.2f%% of a core (%.0f s after %.0f s)\n", Median(cpu), o.restSeconds,
                o.settleSeconds);
    if (Median(display) >= 0) std::printf("display server cpu   %.2f%% of a core\n", Median(display));
    return 0;
}
