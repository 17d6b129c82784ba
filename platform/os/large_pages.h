#pragma once
// Large buffers in large pages (2 MB on this architecture). Filling tens of megabytes of fresh
// memory otherwise costs a page fault every 4 KB, and on a virtual machine the faults cost more
// than the filling itself.
#include <algorithm>
#include <cstddef>

namespace os {

// The bytes of capacity to reserve for `wanted`: from half a large page on, rounded up so that
// the allocation is whole large pages, which the system then places on a large-page boundary.
size_t largeCapacityFor(size_t wanted);
// The least `wanted` that largeCapacityFor puts in large pages.
size_t largePagesFrom();

// Backs the buffer with large pages where the system allows, and faults in its first `used`
// bytes by a few calls of some megabytes each rather than one fault at a time. Every step keeps
// the memory's content and is only advice: a system that declines one leaves the small pages and
// the faults. Does nothing for a buffer under half a large page.
void prepareLargePages(void* data, size_t capacity, size_t used);

// Reserves room for `count` elements of the vector or string, in large pages when it is large;
// the first `used` elements' memory is faulted in at once. A buffer that has the room already is
// left as it is: its pages were prepared when it was given them.
template <class Buffer>
void reserveLarge(Buffer& buffer, size_t count, size_t used = 0)
{
    if (buffer.capacity() >= count)
        return;
    constexpr size_t kElement = sizeof(*buffer.data());
    buffer.reserve(largeCapacityFor(count * kElement) / kElement);
    prepareLargePages(buffer.data(), buffer.capacity() * kElement, used * kElement);
}

// The least buffer that reserveBriefly gives the room of a large one: some thirty 4 KB pages.
inline constexpr size_t kBriefLargeFrom = 128 * 1024;

// As reserveLarge, for a buffer that lives only through one piece of work (a list of the rows
// to visit, the pairs an index is built from): from kBriefLargeFrom on it is given room as a
// large buffer is, so that the memory it uses is faulted in by a call or two (at about half
// the cost of a fault every 4 KB, in small pages too); the room it does not use takes no memory.
template <class Buffer>
void reserveBriefly(Buffer& buffer, size_t count, size_t used = 0)
{
    constexpr size_t kElement = sizeof(*buffer.data());
    const size_t bytes = count * kElement;
    const size_t atLeast = (largePagesFrom() + kElement - 1) / kElement;
    reserveLarge(buffer, bytes >= kBriefLargeFrom ? std::max(count, atLeast) : count, used);
}

}  // namespace os
