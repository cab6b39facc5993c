// Start-up of the window: time from process start to a usable first screen (the screen drawn and
// the first command answered through the bridge), each step on the way, and the memory (PSS) of
// the process tree once settled, per process. Runs koralis on a private Xvfb display.
// Usage: bench_startup [KORALIS_BINARY] [RUNS]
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
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/measure.h"

namespace fs = std::filesystem;

namespace {

// Wall-clock milliseconds since the Unix epoch. runOnce subtracts this from the `at` stamps
// koralis prints, so both must count from the same epoch base; a steady clock's origin would not
// match them.
std::int64_t epochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Starts Xvfb on a free display; answers its pid and display name.
std::pair<pid_t, std::string> startXvfb() {
    // With -displayfd, Xvfb picks a free display itself and writes its number and a newline to
    // that descriptor, so the child puts the pipe's write end on fd 3 before exec.
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without closing the parent's write end, read would never see end-of-file if Xvfb died
    // without writing, and the loop below would block forever.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // An empty number means the pipe closed before any digit came, for example when execlp failed
    // and the child left with 127.
    if (number.empty()) throw std::runtime_error("Xvfb did not start (scripts/bootstrap installs xvfb)");
    // A number read as "99" gives the display name ":99".
    return {pid, ":" + number};
}

// Maps every process listed in /proc to its parent pid, the second field after the command name in
// /proc/<pid>/stat.
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Skips entries such as "self" whose names are not pids.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process that ended between the listing and the open gives no line and is left out.
        if (!std::getline(stat, line)) continue;
        // The command name in parentheses may itself hold spaces or ')', so parsing starts after
        // the last ')': ") " is followed by the state and then the parent pid.
        const auto close = line.rfind(')');
        std::istringstream rest(line.substr(close + 2));
        char state;
        pid_t parent;
        rest >> state >> parent;
        out[std::stoi(name)] = parent;
    }
    return out;
}

// The process `root` and every descendant of it that is still running.
std::vector<pid_t> treeOf(pid_t root) {
    // One snapshot of /proc serves the whole walk, so every ancestry is judged against the same
    // moment.
    const auto parentOf = parents();
    std::vector<pid_t> tree;
    for (const auto& [pid, parent] : parentOf) {
        // Climbs from each pid through its ancestors until it meets `root`, reaches pid 1, or hits
        // a pid missing from the snapshot (taken as 0). `root` is included because the climb
        // starts at the pid itself.
        for (pid_t p = pid; p > 1; p = parentOf.count(p) ? parentOf.at(p) : 0) {
            if (p == root) {
                tree.push_back(pid);
                break;
            }
        }
    }
    return tree;
}

// Proportional set size of a process and each of its descendants, in kB, by process name.
std::map<std::string, long> treePssKb(pid_t root) {
    std::map<std::string, long> byName;
    for (const pid_t pid : treeOf(root)) {
        std::string name;
        // Processes with the same short name are added together under one key, so several helpers
        // of one kind show as a single figure.
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        // Reads the file token by token. On any key other than "Pss:" it skips the rest of that
        // line; an unreadable file, such as one for a process already gone, adds nothing.
        for (std::string key; rollup >> key;) {
            if (key == "Pss:") {
                long kb;
                rollup >> kb;
                byName[name] += kb;
                // Only the exact "Pss:" key counts; keys such as "Pss_Anon:" are different tokens
                // and are skipped.
                break;
            }
            rollup.ignore(1 << 16, '\n');
        }
    }
    return byName;
}

// Processor time (user + system) of a process and each of its descendants so far, in ms, by
// process name: where the start spends its work, whatever else the machine is doing.
std::map<std::string, double> treeCpuMs(pid_t root) {
    // Turns clock ticks into milliseconds: at 100 ticks per second one tick is 10 ms.
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::map<std::string, double> byName;
    for (const pid_t pid : treeOf(root)) {
        std::string line;
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), line);
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        // A process that has already ended gives an empty line and is skipped.
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        std::istringstream fields(line.substr(close + 2));
        std::string skip;
        // Eleven fields after the ')' run from state to cmajflt, which leaves utime and stime as
        // the next two.
        for (int i = 0; i < 11; ++i) fields >> skip;  // state … cmajflt
        long long user = 0, system = 0;
        fields >> user >> system;
        // For example, 150 user ticks plus 30 system ticks at 100 Hz give 1800 ms.
        byName[name] += static_cast<double>(user + system) * tick;
    }
    return byName;
}

// One launch's results: the step times and koralis's own CPU figures it printed, and the CPU and
// PSS of its process tree measured from outside.
struct Run {
    std::map<std::string, std::int64_t> stepMs;  // since the process was started
    std::map<std::string, std::int64_t> hostCpuMs;  // koralis's processor time by then
    std::int64_t usableMs = 0;                    // the later of the first screen and first answer
    std::map<std::string, double> cpuMs;          // processor time spent until then
    std::map<std::string, long> pssKb;
};

Run runOnce(const fs::path& binary, const std::string& display) {
    // The folder is named after this bench's pid and is removed before and after the launch, so
    // each run starts on an empty data folder.
    const fs::path data = fs::temp_directory_path() / ("koralis-bench-startup-" + std::to_string(getpid()));
    fs::remove_all(data);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    // Taken before fork, so every step time also counts the fork and exec.
    const std::int64_t start = epochMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        // Leaves DISPLAY, pointing at the private Xvfb, as the only display in the environment.
        unsetenv("WAYLAND_DISPLAY");
        execl(binary.c_str(), binary.c_str(), "--data-dir", data.c_str(), "--measure-startup",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Closing the parent's write end lets fgets see end-of-file once koralis exits.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    Run run;
    char line[256];
    // Reads until both "first-answer" and "first-screen" have been seen, or until end-of-file.
    // Lines that do not match the format are ignored, and nothing printed after both events is
    // read.
    while (!(run.stepMs.count("first-answer") && run.stepMs.count("first-screen")) &&
           std::fgets(line, sizeof line, out)) {
        char event[64];
        long long at = 0;
        long long cpu = -1;
        // The CPU figure is optional and stays -1 when absent. For example, "startup first-screen
        // 1700000001234 480" with start 1700000000000 gives a step of 1234 ms and 480 ms of CPU; a
        // repeated event overwrites the earlier one.
        if (std::sscanf(line, "startup %63s %lld %lld", event, &at, &cpu) >= 2) {
            run.stepMs[event] = at - start;
            run.hostCpuMs[event] = cpu;
        }
    }
    // Sampled as soon as the screen is usable, before the settling pause, so it matches usableMs.
    run.cpuMs = treeCpuMs(pid);
    // Let the page settle (fonts, first paints) before weighing the processes.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    run.pssKb = treePssKb(pid);
    // The tree is captured while koralis still runs; after SIGTERM its children can no longer be
    // found through it.
    const auto tree = treeOf(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::fclose(out);
    // The page's processes end once the window's is gone, and may still be writing into the data
    // folder until then.
    const auto running = [&] {
        // The reaped koralis pid is left out. kill with signal 0 only tests whether a process
        // still exists.
        return std::any_of(tree.begin(), tree.end(), [&](pid_t p) { return p != pid && kill(p, 0) == 0; });
    };
    // Waits at most 50 × 100 ms = 5 s for the children to leave the data folder.
    for (int wait = 0; wait < 50 && running(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::error_code ignored;
    // The error_code overload keeps leftover files from throwing.
    fs::remove_all(data, ignored);
    // Checked only after the kill and the cleanup, so a failed run still leaves no process or
    // folder behind.
    if (!run.stepMs.count("first-answer") || !run.stepMs.count("first-screen")) {
        throw std::runtime_error("koralis ended before its first screen was usable");
    }
    // For example, first-screen at 900 ms and first-answer at 1100 ms give 1100 ms.
    run.usableMs = std::max(run.stepMs["first-answer"], run.stepMs["first-screen"]);
    return run;
}

// Takes its argument by value so the caller's order is kept. With an even count it picks the upper
// middle value: of four values, the one at index 2.
template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    using koralis::bench::report;
    // By default koralis is looked for two folders above this executable:
    // /x/build/bench/bench_startup gives /x/build/koralis.
    const fs::path binary = argc > 1 ? fs::path(argv[1]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "koralis";
    // A non-numeric RUNS makes atoi return 0, which is raised to 1.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    pid_t xvfb = 0;
    try {
        const auto [pid, display] = startXvfb();
        xvfb = pid;
        std::vector<Run> all;
        // The runs follow one another on the same Xvfb display.
        for (int i = 0; i < runs; ++i) {
            const Run run = runOnce(binary, display);
            long total = 0;
            for (const auto& [name, kb] : run.pssKb) total += kb;
            std::printf("run %d: usable first screen %lld ms, PSS %.1f MB\n", i + 1,
                        static_cast<long long>(run.usableMs), total / 1024.0);
            all.push_back(run);
        }
        std::printf("startup, median of %d runs: ms since the process started, and koralis's own "
                    "processor time by then\n", runs);
        std::vector<std::pair<std::int64_t, std::string>> order;
        // Steps are ordered by their times in the first run; a step another run lacks enters that
        // run's median as -1.
        for (const auto& [step, ms] : all.front().stepMs) order.emplace_back(ms, step);
        std::sort(order.begin(), order.end());
        for (const auto& [first, step] : order) {
            std::vector<std::int64_t> at, cpu;
            for (const auto& run : all) {
                at.push_back(run.stepMs.count(step) ? run.stepMs.at(step) : -1);
                cpu.push_back(run.hostCpuMs.count(step) ? run.hostCpuMs.at(step) : -1);
            }
            std::printf("  %-28s %6lld ms  cpu %5lld ms\n", step.c_str(), static_cast<long long>(median(at)),
                        static_cast<long long>(median(cpu)));
        }
        // A process name missing from some runs gets its median from fewer values.
        std::map<std::string, std::vector<double>> cpuByName;
        for (const auto& run : all) {
            for (const auto& [name, ms] : run.cpuMs) cpuByName[name].push_back(ms);
        }
        std::printf("processor time until then, median, by process:\n");
        for (const auto& [name, values] : cpuByName) {
            std::printf("  %-20s %7.0f ms\n", name.c_str(), median(values));
        }
        std::map<std::string, std::vector<long>> pssByName;
        std::vector<long> totals;
        std::vector<std::int64_t> usable;
        for (const auto& run : all) {
            long total = 0;
            for (const auto& [name, kb] : run.pssKb) {
                pssByName[name].push_back(kb);
                total += kb;
            }
            totals.push_back(total);
            usable.push_back(run.usableMs);
        }
        std::printf("process tree PSS once settled, median, by process:\n");
        for (const auto& [name, values] : pssByName) {
            std::printf("  %-20s %7.1f MB\n", name.c_str(), median(values) / 1024.0);
        }
        report("start to a usable first screen (median)", static_cast<double>(median(usable)), "ms", 1500.0);
        report("window process tree PSS (median)", median(totals) / 1024.0, "MB", 300.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        // On failure Xvfb is sent SIGTERM but not waited for.
        if (xvfb) kill(xvfb, SIGTERM);
        return 1;
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return 0;
}
