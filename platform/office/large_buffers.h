#pragma once
// The tokens and the index of a large document are filled once, front to back, into fresh memory.
// Backed by 2 MB pages where the system offers them, filling such a buffer takes a page fault per
// 2 MB rather than per 4 KB, which on a virtual machine costs more than the filling itself.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace office {

// Reserves room for `count` elements in the vector or string and asks the system for large
// pages over the whole 2 MB stretches of its storage; a system that declines leaves small pages.
template <class Buffer>
void reserveLarge(Buffer& buffer, size_t count)
{
    buffer.reserve(count);
    constexpr uintptr_t kStretch = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(buffer.data());
    const uintptr_t first = (start + kStretch - 1) & ~(kStretch - 1);
    const uintptr_t last = (start + buffer.capacity() * sizeof(*buffer.data())) & ~(kStretch - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace office
