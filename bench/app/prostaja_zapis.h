#pragma once
// The plain writer the benchmarks compare the program's saves with, independent of the program's
// own atomic writer: the bytes written into the file with write(2), flushed with fsync(2) when
// asked, nothing else (no temporary file, no rename, no folder flush).
#include "tables/dbf.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace bench_app {

// Writes the bytes to the descriptor with plain write calls.
inline bool zapisVse(int fd, std::string_view bajty)
{
    while (!bajty.empty()) {
        const ssize_t n = ::write(fd, bajty.data(), bajty.size());
        if (n <= 0)
            return false;
        bajty.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes the pieces one after another to a new file, flushed to the disk when asked.
inline bool prostajaZapis(const std::string& put, std::initializer_list<std::string_view> chasti,
                          bool sbros)
{
    const int fd = ::open(put.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool verno = true;
    for (std::string_view chast : chasti)
        verno = verno && zapisVse(fd, chast);
    verno = verno && (!sbros || ::fsync(fd) == 0);
    return ::close(fd) == 0 && verno;
}

// A table's file, its header and then its record area as they lie in memory, flushed.
inline bool prostajaZapisTablicy(const std::string& put, const tables::TBaza& baza,
                                 const std::string& dannye, int32_t kolZapisej)
{
    const std::string zagolovok = tables::zagolovokBazy(baza, kolZapisej);
    return prostajaZapis(put, {zagolovok, dannye}, true);
}

}  // namespace bench_app
