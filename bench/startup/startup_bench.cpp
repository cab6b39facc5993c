// Start-up of the window: time from process start to the page's first script and to its first
// command answered through the bridge, and the memory (PSS) of the process tree once settled.
// Runs koralis on a private Xvfb display. Usage: bench_startup [KORALIS_BINARY] [RUNS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::int64_t epochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Starts Xvfb on a free display; answers its pid and display name.
std::pair<pid_t, std::string> startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start (scripts/bootstrap installs xvfb)");
    return {pid, ":" + number};
}

std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const auto close = line.rfind(')');
        std::istringstream rest(line.substr(close + 2));
        char state;
        pid_t parent;
        rest >> state >> parent;
        out[std::stoi(name)] = parent;
    }
    return out;
}

// Proportional set size of a process and all its descendants, in kB.
long treePssKb(pid_t root) {
    const auto parentOf = parents();
    long total = 0;
    for (const auto& [pid, parent] : parentOf) {
        bool inTree = false;
        for (pid_t p = pid; p > 1; p = parentOf.count(p) ? parentOf.at(p) : 0) {
            if (p == root) {
                inTree = true;
                break;
            }
        }
        if (!inTree) continue;
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string key; rollup >> key;) {
            if (key == "Pss:") {
                long kb;
                rollup >> kb;
                total += kb;
                break;
            }
            rollup.ignore(1 << 16, '\n');
        }
    }
    return total;
}

struct Run {
    std::int64_t pageScriptMs, firstAnswerMs;
    long pssKb;
};

Run runOnce(const fs::path& binary, const std::string& display) {
    const fs::path data = fs::temp_directory_path() / ("koralis-bench-startup-" + std::to_string(getpid()));
    fs::remove_all(data);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::int64_t start = epochMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        execl(binary.c_str(), binary.c_str(), "--data-dir", data.c_str(), "--measure-startup",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    Run run{-1, -1, 0};
    char line[256];
    while ((run.pageScriptMs < 0 || run.firstAnswerMs < 0) && std::fgets(line, sizeof line, out)) {
        char event[64];
        long long at;
        if (std::sscanf(line, "startup %63s %lld", event, &at) != 2) continue;
        if (std::string(event) == "page-script") run.pageScriptMs = at - start;
        if (std::string(event) == "first-answer") run.firstAnswerMs = at - start;
    }
    // Let the page settle (fonts, first paints) before weighing the processes.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    run.pssKb = treePssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::fclose(out);
    fs::remove_all(data);
    if (run.firstAnswerMs < 0) throw std::runtime_error("koralis ended before its page answered");
    return run;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path binary = argc > 1 ? fs::path(argv[1]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "koralis";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    pid_t xvfb = 0;
    try {
        const auto [pid, display] = startXvfb();
        xvfb = pid;
        std::vector<std::int64_t> script, answer;
        std::vector<long> pss;
        for (int i = 0; i < runs; ++i) {
            const Run run = runOnce(binary, display);
            std::printf("run %d: page script %lld ms, first answer %lld ms, PSS %.1f MB\n", i + 1,
                        static_cast<long long>(run.pageScriptMs), static_cast<long long>(run.firstAnswerMs),
                        run.pssKb / 1024.0);
            script.push_back(run.pageScriptMs);
            answer.push_back(run.firstAnswerMs);
            pss.push_back(run.pssKb);
        }
        std::printf("startup (median of %d): page script %lld ms, first bridge answer %lld ms, "
                    "process tree PSS %.1f MB\n",
                    runs, static_cast<long long>(median(script)), static_cast<long long>(median(answer)),
                    median(pss) / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        if (xvfb) kill(xvfb, SIGTERM);
        return 1;
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return 0;
}
