#pragma once
// What the fuzz targets of Korvel's own readers share: a scratch folder for readers that take a
// file (made once per process, in memory where /dev/shm is writable, each input written there
// under the name the reader expects, removed when the process ends), and the invariant checks.
#include "platform/os/files.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz_scratch {

// A broken invariant ends the run, so that the fuzzer keeps the input.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether the error's message holds the text (a file's or a field's name).
inline bool names(const std::exception& error, const std::string& text)
{
    return std::string(error.what()).find(text) != std::string::npos;
}

inline const std::string& folder()
{
    // Never destroyed: the handler that removes the folder runs after the statics are gone.
    static const std::string& path = *new std::string([] {
        std::string base = ::access("/dev/shm", W_OK) == 0
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/korvel-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        return pattern + "/";
    }());
    return path;
}

// The input as the file of that name in the folder; returns its path.
inline std::string file(const std::string& name, std::string_view bytes)
{
    const std::string path = folder() + name;
    os::writeFileAtomically(path, bytes);
    return path;
}

}  // namespace fuzz_scratch
