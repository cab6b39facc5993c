#pragma once
// After a large piece of work (a restore fills a page cache of hundreds of megabytes, then gives
// it back), the allocator keeps the freed pages for later: the process would stay that large for
// the rest of the day. One file per system implements this, freed_memory_posix.cpp and
// freed_memory_windows.cpp.
namespace koralis {

// Hands the allocator's free pages back to the system.
void handFreedMemoryBack();

}  // namespace koralis
