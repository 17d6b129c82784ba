/*
 * Holds one spare buffer of each kind (token vector, unit vector, string) in a process-wide slot
 * guarded by a mutex. take hands the slot's buffer out, emptied, when its capacity suits the
 * request. keep puts a returned buffer back when it is larger than the one held.
 */
#include "platform/office/rtf_storage.h"

#include <mutex>

namespace office::rtf {

namespace {

template <class Buffer>
class Kept {
public:
    Buffer take(size_t count)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // a buffer far larger than asked for stays for a document that needs it
        if (buffer_.capacity() < count || count < buffer_.capacity() / 4)
            return Buffer();
        // With a held capacity of 1000, a count of 300 takes it, while 200 (under 250) or 1200
        // gets a fresh empty buffer.
        Buffer out = std::move(buffer_);
        // Resets the moved-from slot to a known empty state.
        buffer_ = Buffer();
        // Drops the old contents while keeping the capacity.
        out.clear();
        return out;
    }
    void keep(Buffer&& buffer)
    {
        constexpr size_t kElement = sizeof(*buffer.data());
        // Checked before locking, as an element count, so oversized buffers never touch the mutex.
        if (buffer.capacity() > kMaxKeptBytes / kElement)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        // Only a larger buffer replaces the held one, so the slot's capacity never shrinks while
        // kept.
        if (buffer.capacity() > buffer_.capacity())
            buffer_ = std::move(buffer);
    }

private:
    std::mutex mutex_;
    Buffer buffer_;
};

// Never destroyed, so that a document closing as the process exits still finds them.
Kept<std::vector<Token>>& keptTokens()
{
    static auto* kept = new Kept<std::vector<Token>>;
    return *kept;
}

Kept<std::vector<Unit>>& keptUnits()
{
    static auto* kept = new Kept<std::vector<Unit>>;
    return *kept;
}

Kept<std::string>& keptHay()
{
    static auto* kept = new Kept<std::string>;
    return *kept;
}

}  // namespace

std::vector<Token> takeTokenStorage(size_t count)
{
    return keptTokens().take(count);
}

std::vector<Unit> takeUnitStorage(size_t count)
{
    return keptUnits().take(count);
}

std::string takeHayStorage(size_t count)
{
    return keptHay().take(count);
}

void keepTokenStorage(std::vector<Token>&& tokens)
{
    keptTokens().keep(std::move(tokens));
}

void keepUnitStorage(std::vector<Unit>&& units)
{
    keptUnits().keep(std::move(units));
}

void keepHayStorage(std::string&& hay)
{
    keptHay().keep(std::move(hay));
}

}  // namespace office::rtf
