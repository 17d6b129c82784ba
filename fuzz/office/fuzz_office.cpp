// libFuzzer target of the RTF reader and writer (see exercise.h).
#include "fuzz/office/exercise.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!office_fuzz::exercise(std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
