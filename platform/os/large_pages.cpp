#include "platform/os/large_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace os {

namespace {

constexpr size_t kLargePage = 2 * 1024 * 1024;
constexpr size_t kLargeFrom = kLargePage / 2;
constexpr uintptr_t kSmallPage = 4096;
// How much memory one call faults in at most.
constexpr uintptr_t kPopulatePiece = 4 * kLargePage;
// What the allocator and a string add to a buffer's capacity (bookkeeping and terminator), at
// most.
constexpr size_t kAllocationOverhead = 64;

uintptr_t pageDown(uintptr_t address, uintptr_t page)
{
    return address & ~(page - 1);
}

uintptr_t pageUp(uintptr_t address, uintptr_t page)
{
    return pageDown(address + page - 1, page);
}

}  // namespace

size_t largePagesFrom()
{
    return kLargeFrom;
}

size_t largeCapacityFor(size_t wanted)
{
    if (wanted < kLargeFrom)
        return wanted;
    return pageUp(wanted + kAllocationOverhead, kLargePage) - kAllocationOverhead;
}

// The allocator has already written its bookkeeping in the buffer's first page, which keeps the
// first large-page stretch in small pages. Gathering that stretch into a large page at once
// (MADV_COLLAPSE) measured dearer than faulting its small pages in with the rest.
void prepareLargePages(void* data, size_t capacity, size_t used)
{
    if (capacity < kLargeFrom)
        return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t pages = pageDown(begin, kSmallPage);
    const uintptr_t end = pageUp(begin + capacity + 1, kSmallPage);
    ::madvise(reinterpret_cast<void*>(pages), end - pages, MADV_HUGEPAGE);
    // In pieces: the system holds the process's map of memory while it faults a piece in, and
    // another thread that maps memory meanwhile (the window system loading its libraries at
    // start-up) waits for the whole call.
    const uintptr_t usedEnd = pageUp(begin + used, kSmallPage);
    for (uintptr_t piece = pages; used > 0 && piece < usedEnd; piece += kPopulatePiece)
        ::madvise(reinterpret_cast<void*>(piece), std::min(kPopulatePiece, usedEnd - piece),
                  MADV_POPULATE_WRITE);
}

}  // namespace os
