#pragma once
// The large buffers of a document (its tokens, the units and folded text of its index) outlive
// it, one of each, for the next document to read into. Memory the process has never touched costs
// a page fault and a cleared page per stretch, which for a template of megabytes is a good part of
// reading it; a print after a print then writes into memory already in place.
#include "platform/office/rtf_index.h"
#include "platform/office/rtf_tokens.h"

#include <string>
#include <vector>

namespace office::rtf {

// A buffer is kept up to this many bytes of capacity; a larger one is freed as it was.
inline constexpr size_t kMaxKeptBytes = size_t{64} << 20;

// The buffer kept, empty, when its capacity is at least `count` elements and at most four times
// that; otherwise an empty buffer without capacity, and the kept one stays kept.
std::vector<Token> takeTokenStorage(size_t count);
std::vector<Unit> takeUnitStorage(size_t count);
std::string takeHayStorage(size_t count);

// Keeps the buffer's storage for the next document when it is larger than the one kept and not
// larger than kMaxKeptBytes; frees it otherwise.
void keepTokenStorage(std::vector<Token>&& tokens);
void keepUnitStorage(std::vector<Unit>&& units);
void keepHayStorage(std::string&& hay);

}  // namespace office::rtf
