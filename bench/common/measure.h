#pragma once
// Timing and memory figures for the benchmarks, printed beside their goals.
//
//   measure("stock screen, first answer", 9, [&] { ... }, 60.0);
//   →  stock screen, first answer      median    12.3 ms  max    15.0 ms  cpu   11.9 ms  goal < 60 ms  ok
//
// With rounds enough for it to mean something (20 or more), the 95th percentile is printed too.
//
// The median wall time is the figure compared with the goal; the processor time is printed too,
// as it is steadier when other work shares the machine.
#include <functional>
#include <optional>
#include <string>

namespace koralis::bench {

struct Timing {
    double medianMs = 0;
    double maxMs = 0;
    double cpuMs = 0;
    double p95Ms = 0;
};

// Runs `work` `rounds` times; `prepare` runs before each round, outside the timing.
Timing measure(const std::string& what, int rounds, const std::function<void()>& work,
               std::optional<double> goalMs = std::nullopt, const std::function<void()>& prepare = [] {});

// Prints one figure with its goal (the figure passes when it is below the goal).
void report(const std::string& what, double value, const char* unit, std::optional<double> goal = std::nullopt);

// The process's memory, from /proc/self: resident now, the peak so far, and proportional.
struct Memory {
    double residentMb = 0;
    double peakMb = 0;
    double proportionalMb = 0;
    // What the resident memory is made of: the process's own (heap, stacks) and pages of files it
    // maps (the data file among them: the system's cache, taken back when memory is short).
    double anonymousMb = 0;
    double fileMb = 0;
};
Memory memoryNow();
// Starts the peak afresh (after making a data set, say, so that only the workload counts).
void resetPeakMemory();
// The same figures for another process (0 when it has ended).
Memory memoryOf(int pid);

}  // namespace koralis::bench
