#pragma once
// Giving memory back to the system. A large answer (a read of 100,000 records) builds a tree of
// small blocks on whichever thread served it; glibc keeps freed blocks in that thread's arena
// for reuse, so without help the process would keep its largest day's peak until it ends.
#include <cstddef>

namespace koralis::host {

// Answers at least this large are followed by a trim of the heap.
inline constexpr std::size_t LARGE_ANSWER_BYTES = 1u << 20;

// Once, first thing in main, before any thread starts: fewer malloc arenas, and large blocks
// always mapped on their own so that freeing them returns them at once.
void tuneMallocForLongRuns();

// Returns freed heap pages to the system when an answer of `answerBytes` was large.
void releaseMemoryAfter(std::size_t answerBytes);

}  // namespace koralis::host
