/*
 * Returns the C runtime's unused heap memory to the system through _heapmin.
 */
#include "core/platform/freed_memory.h"

#include <malloc.h>

namespace koralis {

void handFreedMemoryBack() { _heapmin(); }

}  // namespace koralis
