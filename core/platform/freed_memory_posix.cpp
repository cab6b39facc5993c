/*
 * Returns the allocator's free heap memory to the system with malloc_trim, keeping no padding.
 */
#include "core/platform/freed_memory.h"

#include <malloc.h>

namespace koralis {

void handFreedMemoryBack() { malloc_trim(0); }

}  // namespace koralis
