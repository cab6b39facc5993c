/*
 * Sets glibc's mmap threshold at 256 KiB and trims the heap after large answers.
 */
#include "host/startup/process_memory.h"

#include <malloc.h>

#include "core/platform/freed_memory.h"

namespace koralis::host {

void tuneMallocForLongRuns() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

void releaseMemoryAfter(std::size_t answerBytes) {
    if (answerBytes >= LARGE_ANSWER_BYTES) handFreedMemoryBack();
}

}  // namespace koralis::host
