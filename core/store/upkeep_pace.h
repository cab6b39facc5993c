#pragma once
// How the data file is kept in shape in the background (core/store/background_upkeep.h), and what
// was done.
#include <chrono>
#include <cstdint>

namespace koralis {

struct UpkeepPace {
    // How long the shop stays without a commit before what is left is done.
    std::chrono::milliseconds quiet{100};
    // Log pages not copied yet that start a copy without waiting for quiet.
    std::int64_t copyAtPages = 256;
    // The log's mark: past it, the next write that finds at most `lastCopyPages` not copied copies
    // them itself and starts the log again. The log's file is cut back to the mark.
    std::int64_t restartAtPages = 16384;
    std::int64_t lastCopyPages = 256;
    // Pages one merge step writes at most.
    int mergeStepPages = 64;
};

// What was done, for tests and benchmarks.
struct UpkeepCounts {
    std::int64_t copies = 0;      // copies by the thread
    std::int64_t lastCopies = 0;  // copies by a write, before it starts the log again
    std::int64_t mergeSteps = 0;  // merge steps that merged something
};

}  // namespace koralis
