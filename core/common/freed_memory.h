#pragma once
// Memory that a large piece of work (a restore) freed stays with the process unless it is handed
// back: the allocator keeps it for later allocations, and the shop's computer sees it as used.

namespace koralis {

// Hands the memory freed so far back to the system, as far as the allocator allows.
void returnFreedMemory();

// Does it when it goes: declared first in a function, it runs after everything else there is freed.
struct ReturnFreedMemoryAfterwards {
    ReturnFreedMemoryAfterwards() = default;
    ~ReturnFreedMemoryAfterwards() { returnFreedMemory(); }
    ReturnFreedMemoryAfterwards(const ReturnFreedMemoryAfterwards&) = delete;
    ReturnFreedMemoryAfterwards& operator=(const ReturnFreedMemoryAfterwards&) = delete;
};

}  // namespace koralis
