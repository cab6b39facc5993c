#pragma once
// Giving memory back to the system. A large answer (a read of 100,000 records) builds a tree of
// small blocks; glibc keeps freed blocks for reuse, so without help the process would keep its
// largest answer's peak until it ends (bench_large_answer: 420 MB kept after three reads of 100,000
// products, against 84 MB with a trim after each large answer).
#include <cstddef>

namespace koralis::host {

// Answers at least this large are followed by a trim of the heap.
inline constexpr std::size_t LARGE_ANSWER_BYTES = 1u << 20;

// Once, first thing in main: large blocks (an answer's text) are always mapped on their own, so
// that freeing one returns it at once instead of raising glibc's threshold to its size.
void tuneMallocForLongRuns();

// Returns freed heap pages to the system when an answer of `answerBytes` was large.
void releaseMemoryAfter(std::size_t answerBytes);

}  // namespace koralis::host
