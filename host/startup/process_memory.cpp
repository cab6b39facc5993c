#include "host/startup/process_memory.h"

#include <malloc.h>

namespace koralis::host {

void tuneMallocForLongRuns() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

void releaseMemoryAfter(std::size_t answerBytes) {
    if (answerBytes >= LARGE_ANSWER_BYTES) malloc_trim(0);
}

}  // namespace koralis::host
