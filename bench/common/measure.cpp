/*
 * Times workloads and reads memory figures from /proc, printing each result on one aligned line
 * beside its goal. measure runs the work for the given rounds and sorts the wall and processor
 * times to report their medians and spread. report prints one figure. memoryNow and memoryOf read
 * a process's status and smaps_rollup files.
 */
#include "bench/common/measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

namespace koralis::bench {
namespace {

// Processor time of the whole process, all its threads included, not only the calling one.
double cpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A "Name:   1234 kB" line of a /proc file, in megabytes.
double procKb(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string key;
    double kb = 0;
    // Each line's first token is its key; when it doesn't match, the rest of the line is skipped.
    // A missing file or key gives 0, which is how memoryOf answers 0 for an ended process.
    while (in >> key) {
        if (key == name + ":") {
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

std::string goalText(std::optional<double> goal, double value, const char* unit) {
    if (!goal) return "";
    char text[64];
    // A figure passes only when strictly below its goal: 60 against a goal of 60 prints OVER.
    std::snprintf(text, sizeof text, "  goal < %g %s  %s", *goal, unit, value < *goal ? "ok" : "OVER");
    return text;
}

}  // namespace

Timing measure(const std::string& what, int rounds, const std::function<void()>& work, std::optional<double> goalMs,
               const std::function<void()>& prepare) {
    std::vector<double> wall, cpu;
    // At least one round is needed, as the medians index the sorted lists.
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuNowMs();
        work();
        cpu.push_back(cpuNowMs() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The two lists are sorted separately, so the processor median may come from a different round
    // than the wall median.
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // With 3 rounds the median is the middle round (index 1); with an even count it is the upper
    // of the middle two. With 20 rounds the 95th-percentile index is 19, the maximum.
    const Timing timing{wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], wall[wall.size() * 95 / 100]};
    char p95[32] = "";
    if (rounds >= 20) std::snprintf(p95, sizeof p95, "  p95 %8.2f ms", timing.p95Ms);
    std::printf("%-58s median %8.2f ms%s  max %8.2f ms  cpu %8.2f ms%s\n", what.c_str(), timing.medianMs, p95,
                timing.maxMs, timing.cpuMs, goalText(goalMs, timing.medianMs, "ms").c_str());
    std::fflush(stdout);
    return timing;
}

void report(const std::string& what, double value, const char* unit, std::optional<double> goal) {
    std::printf("%-58s %10.2f %s%s\n", what.c_str(), value, unit, goalText(goal, value, unit).c_str());
    std::fflush(stdout);
}

namespace {

Memory memoryIn(const std::string& proc) {
    return Memory{procKb(proc + "/status", "VmRSS"), procKb(proc + "/status", "VmHWM"),
                  procKb(proc + "/smaps_rollup", "Pss"), procKb(proc + "/status", "RssAnon"),
                  procKb(proc + "/status", "RssFile")};
}

}  // namespace

Memory memoryNow() { return memoryIn("/proc/self"); }

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
Memory memoryOf(int pid) { return memoryIn("/proc/" + std::to_string(pid)); }

}  // namespace koralis::bench
